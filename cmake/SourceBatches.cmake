# Sources compile in batches, several files to a translation unit: files of one target share most
# of their headers (the standard library's, gtest's, the engine's), and a batch parses those and
# emits their inline code once instead of once a file. Test programs always build this way (two
# fifths less CPU); the libraries do with BLADEROW_BATCH_SOURCES, as the sanitizer build does,
# while a developer's release build recompiles one file for one change. Names at file scope must
# therefore be unique within a target. A batch names its files relative to the source tree, so the
# compiler cache finds it again in another checkout.
set(BLADEROW_BATCH_SIZE 8 CACHE STRING "Source files compiled together as one translation unit")
option(BLADEROW_BATCH_SOURCES "Compile the libraries' sources in batches too (the tests always are)" OFF)

# bladerow_batch_sources(OUT NAME SOURCES...): in OUT, NAME's batch files and its sources, which
# stay listed for editors but compile only through their batches.
function(bladerow_batch_sources out name)
  set(sources ${ARGN})
  list(SORT sources)
  set(batches "")
  set(content "")
  set(count 0)
  list(LENGTH sources total)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${source})
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR rest "${count} % ${BLADEROW_BATCH_SIZE}")
    if(rest EQUAL 0 OR count EQUAL total)
      list(LENGTH batches index)
      set(batch ${CMAKE_CURRENT_BINARY_DIR}/batches/${name}_${index}.cpp)
      file(CONFIGURE OUTPUT ${batch} CONTENT "${content}")
      list(APPEND batches ${batch})
      set(content "")
    endif()
  endforeach()
  set_source_files_properties(${sources} PROPERTIES HEADER_FILE_ONLY ON)
  set(${out} ${batches} ${sources} PARENT_SCOPE)
endfunction()

# bladerow_library_sources(OUT NAME SOURCES...): a library's sources, batched when asked.
function(bladerow_library_sources out name)
  if(BLADEROW_BATCH_SOURCES)
    bladerow_batch_sources(sources ${name} ${ARGN})
  else()
    set(sources ${ARGN})
  endif()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

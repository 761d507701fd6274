extends Spatial
# render_bench's 3D scene (BM_SessionFrame/2000/0/0) built in Godot 3, to hold our renderer
# against a general engine on the same software renderer. In Godot's right-handed frame (our z
# is -z here): a road, 2,000 boxes of 0.3 units in 5 materials (one MultiMesh each, as our
# instanced batches), a sun with a 2048 PCF shadow map over the first 30 m, depth fog 40-140 m,
# a sky, the bench's camera, 540x960. Needs Debian's godot3 (not part of the build or CI):
#   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1080x1920x24" godot3 --path bench/peer
# prints p50, p99 and mean of the frame times after a warm-up, then quits. FRAMES=N sets how
# many frames are timed, SHOT=FILE.png keeps the last frame, NOSHADOW=1 and NOSKY=1 leave those
# out. bench/peer/compare.sh runs it and render_bench interleaved.
const WARMUP = 60
var MEASURE = 900
var times = []
var last = 0
var frames = 0

func _ready():
	if OS.get_environment("FRAMES") != "":
		MEASURE = int(OS.get_environment("FRAMES"))
	var cam = Camera.new()
	cam.translation = Vector3(0, 5.8, 6)
	cam.rotation_degrees = Vector3(-25, 0, 0)
	cam.fov = 60
	cam.near = 0.3
	cam.far = 1000
	add_child(cam)
	cam.current = true
	var env = Environment.new()
	env.background_mode = Environment.BG_SKY if OS.get_environment("NOSKY") == "" else Environment.BG_COLOR
	env.background_sky = ProceduralSky.new()
	env.ambient_light_color = Color(0.5, 0.5, 0.5)
	env.fog_enabled = true
	env.fog_depth_enabled = true
	env.fog_depth_begin = 40
	env.fog_depth_end = 140
	var world_env = WorldEnvironment.new()
	world_env.environment = env
	add_child(world_env)
	var sun = DirectionalLight.new()
	sun.rotation_degrees = Vector3(-50, -30, 0)
	sun.shadow_enabled = OS.get_environment("NOSHADOW") == ""
	sun.directional_shadow_mode = DirectionalLight.SHADOW_ORTHOGONAL
	sun.directional_shadow_max_distance = 30
	add_child(sun)
	var road = MeshInstance.new()
	var plane = PlaneMesh.new()
	plane.size = Vector2(8, 400)
	road.mesh = plane
	var road_material = SpatialMaterial.new()
	road_material.albedo_color = Color(0.6, 0.6, 0.65)
	road.material_override = road_material
	add_child(road)
	var box = CubeMesh.new()
	box.size = Vector3(0.3, 0.3, 0.3)
	var pieces = 2000
	var rows = (pieces + 19) / 20
	var spacing = 80.0 / rows
	var counts = [0, 0, 0, 0, 0]
	var multis = []
	for m in range(5):
		var mm = MultiMesh.new()
		mm.transform_format = MultiMesh.TRANSFORM_3D
		mm.mesh = box
		mm.instance_count = pieces / 5
		var inst = MultiMeshInstance.new()
		inst.multimesh = mm
		var mat = SpatialMaterial.new()
		mat.albedo_color = Color(0.9, 0.3 + 0.12 * m, 0.8 - 0.15 * m)
		inst.material_override = mat
		add_child(inst)
		multis.append(mm)
	for i in range(pieces):
		var m = i % 5
		var pos = Vector3((i % 20) * 0.35 - 3.3, 0.15, -(2.0 + (i / 20) * spacing))
		multis[m].set_instance_transform(counts[m], Transform(Basis(), pos))
		counts[m] += 1

func _process(_delta):
	var now = OS.get_ticks_usec()
	if last != 0:
		frames += 1
		if frames > WARMUP:
			times.append((now - last) / 1000.0)
	last = now
	if times.size() >= MEASURE:
		var sorted = times.duplicate()
		sorted.sort()
		var total = 0.0
		for t in sorted:
			total += t
		print("godot frames=%d p50=%.2f p99=%.2f mean=%.2f" % [sorted.size(), sorted[sorted.size() / 2], sorted[int(ceil(0.99 * sorted.size())) - 1], total / sorted.size()])
		if OS.get_environment("SHOT") != "":
			var img = get_viewport().get_texture().get_data()
			img.flip_y()
			img.save_png(OS.get_environment("SHOT"))
		get_tree().quit()

/*
 * Draws glyphs as signed distance pictures at one raster size, packs them into a single growing
 * atlas, and scales their metrics to the size asked for. A glyph is rendered the first time
 * GetGlyph meets its codepoint: Render takes it from the first face that has it, Reserve finds it
 * room, and the result stays in the cache. The cache, shelf position and atlas belong together, so
 * SaveGlyphs writes all three and RestoreGlyphs replaces all three. Restoring needs an empty cache
 * and a matching hash of the raster settings and loaded fonts.
 */
#include "engine/backend/font/TrueTypeFont.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <unordered_set>

#include <stb_truetype.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr float kRasterSize = 48.0f;  // em size of the pictures in the atlas
constexpr int kPadding = 5;           // texels of distance field around each picture
constexpr unsigned char kOnEdge = 128;
// Distance steps per texel: 128 / 5 = 25.6, so the value falls from 128 on the outline to 0 five
// texels outside it, just where the padding ends.
constexpr float kDistanceScale = 128.0f / kPadding;
constexpr int kAtlasWidth = 1024;
// The height starts at 512 and only doubles, so it is always a power of two; ReadSavedGlyphs
// relies on this.
constexpr int kMaxAtlasHeight = 4096;

// Saved glyphs: this tag (its last character the format's version), the hash of the font, the
// atlas and shelf state, the glyphs, the used rows of the atlas, and a checksum of all before it.
constexpr std::array<std::uint8_t, 8> kGlyphsTag{'B', 'R', 'G', 'L', 'Y', 'P', 'H', '1'};
constexpr std::uint32_t kMaxCodepoint = 0x10FFFF;

// A float's bits (the browser build's library has no std::bit_cast).
std::uint32_t BitsOf(float v)
{
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

float FloatOf(std::uint32_t bits)
{
    float v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
// Passing an earlier result as `hash` continues it over more bytes, as Load does from the settings
// through each font.
std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes, std::uint64_t hash = kFnvOffset)
{
    for (const std::uint8_t b : bytes)
        hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

// Little-endian fields appended to a byte string.
class ByteWriter {
public:
    void U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v)
    {
        U32(static_cast<std::uint32_t>(v));
        U32(static_cast<std::uint32_t>(v >> 32));
    }
    void F32(float v) { U32(BitsOf(v)); }
    void Bytes(std::span<const std::uint8_t> bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    std::vector<std::uint8_t> Take() { return std::move(m_bytes); }
    std::span<const std::uint8_t> Written() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// The same fields read back; once a read runs past the end, every later one gives 0 and Ok is false.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    std::uint32_t U32()
    {
        // After a failed read the span is empty, so the loop does not run and the value is 0.
        const auto b = Take(4);
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < b.size(); ++i)
            v |= static_cast<std::uint32_t>(b[i]) << (8 * i);
        return v;
    }
    std::uint64_t U64()
    {
        // The low half needs its own statement: the operands of | have no fixed order of
        // evaluation, and the halves could be read swapped.
        const std::uint64_t low = U32();
        return low | static_cast<std::uint64_t>(U32()) << 32;
    }
    float F32() { return FloatOf(U32()); }
    std::span<const std::uint8_t> Take(std::size_t n)
    {
        // Compared with what is left, not as m_at + n, which could overflow for a huge n. m_at
        // never passes the size, so the subtraction cannot wrap.
        if (!m_ok || m_bytes.size() - m_at < n) {
            m_ok = false;
            return {};
        }
        const auto part = m_bytes.subspan(m_at, n);
        m_at += n;
        return part;
    }
    bool Ok() const { return m_ok; }
    std::size_t Left() const { return m_ok ? m_bytes.size() - m_at : 0; }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_at = 0;
    bool m_ok = true;
};

struct SavedGlyph {
    std::uint32_t codepoint, present;
    float advance, bearingX, bearingY;
    std::uint32_t x, y, w, h;  // the picture's texels
};
// Nine fields of four bytes as ByteWriter lays them out; a field added to SavedGlyph must be
// counted here, and written and read in the same place.
constexpr std::size_t kSavedGlyphBytes = 9 * 4;

// `texels` points into the bytes given to ReadSavedGlyphs, so those must outlive it.
struct SavedGlyphs {
    std::uint32_t height = 0, shelfX = 0, shelfY = 0, shelfHeight = 0;
    std::vector<SavedGlyph> glyphs;
    std::span<const std::uint8_t> texels;  // the atlas's first rows
};

// The glyphs in `bytes`, when they are whole, of this format, of the font whose files hash to
// `filesHash`, and fit an atlas `width` texels wide and at least `minHeight` high.
std::optional<SavedGlyphs> ReadSavedGlyphs(std::span<const std::uint8_t> bytes, std::uint64_t filesHash,
                                           std::uint32_t width, std::uint32_t minHeight)
{
    // Room for the tag and the checksum, without which first() and last() below would be out of
    // range.
    if (bytes.size() < kGlyphsTag.size() + 8)
        return std::nullopt;
    const auto body = bytes.first(bytes.size() - 8);
    if (ByteReader(bytes.last(8)).U64() != Fnv1a(body))
        return std::nullopt;
    ByteReader in(body);
    const auto tag = in.Take(kGlyphsTag.size());
    if (!std::equal(tag.begin(), tag.end(), kGlyphsTag.begin(), kGlyphsTag.end()) || in.U64() != filesHash)
        return std::nullopt;
    SavedGlyphs saved;
    saved.height = in.U32();
    saved.shelfX = in.U32();
    saved.shelfY = in.U32();
    saved.shelfHeight = in.U32();
    const std::uint32_t count = in.U32();
    // shelfX may be width + 1, since Reserve counts a gap even after a picture that ends at the
    // right edge. shelfY is tested before it is subtracted from the height, so the unsigned
    // difference cannot wrap.
    if (saved.height < minHeight || saved.height > kMaxAtlasHeight || !std::has_single_bit(saved.height) ||
        saved.shelfX > width + 1 || saved.shelfY > saved.height || saved.shelfHeight > saved.height - saved.shelfY + 1)
        return std::nullopt;
    // The count is capped by the bytes left, so a wrong one cannot ask for a huge allocation: with
    // 72 bytes left, at most 2 glyphs are reserved.
    saved.glyphs.reserve(std::min<std::size_t>(count, in.Left() / kSavedGlyphBytes));
    // Braces evaluate their elements from left to right, so the reads follow the order of the
    // fields in the file.
    for (std::uint32_t i = 0; i < count && in.Ok(); ++i)
        saved.glyphs.push_back(
            {in.U32(), in.U32(), in.F32(), in.F32(), in.F32(), in.U32(), in.U32(), in.U32(), in.U32()});
    const std::uint32_t rows = in.U32();
    saved.texels = in.Take(static_cast<std::size_t>(rows) * width);
    // A shelf's height counts the gap under its tallest picture, which may be a row past the end.
    if (!in.Ok() || in.Left() != 0 || rows != std::min(saved.shelfY + saved.shelfHeight, saved.height))
        return std::nullopt;
    std::unordered_set<std::uint32_t> seen;
    for (const SavedGlyph& s : saved.glyphs) {
        const bool finite = std::isfinite(s.advance) && std::isfinite(s.bearingX) && std::isfinite(s.bearingY);
        // Each size is tested before it is subtracted, so nothing wraps, whereas x + w could. A
        // codepoint saved twice refuses the whole set.
        if (s.codepoint > kMaxCodepoint || s.present > 1 || !finite || s.w > width || s.x > width - s.w ||
            s.h > rows || s.y > rows - s.h || !seen.insert(s.codepoint).second)
            return std::nullopt;
    }
    return saved;
}

} // namespace

// `info` keeps a pointer into `data`, so the bytes must stay unchanged for as long as the face is
// used.
struct TrueTypeFont::Face {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float rasterScale = 0;  // font units to atlas texels
    int ascent = 0, descent = 0, lineGap = 0;
};

TrueTypeFont::TrueTypeFont(PrivateTag, std::string atlasName) : m_atlasName(std::move(atlasName))
{
    m_atlas.width = kAtlasWidth;
    m_atlas.height = 512;
    m_atlas.texels.assign(static_cast<std::size_t>(m_atlas.width * m_atlas.height), 0);
    m_atlas.signedDistance = true;
}

// Defined here, where Face is a complete type, because m_faces owns its faces through unique_ptr.
TrueTypeFont::~TrueTypeFont() = default;

Result<std::unique_ptr<TrueTypeFont>> TrueTypeFont::Load(const std::vector<std::filesystem::path>& files,
                                                         std::string atlasName)
{
    auto font = std::make_unique<TrueTypeFont>(PrivateTag{}, std::move(atlasName));
    // Glyphs saved with other raster settings are other pictures.
    ByteWriter settings;
    for (const float setting : {kRasterSize, static_cast<float>(kPadding), static_cast<float>(kOnEdge), kDistanceScale,
                                static_cast<float>(kAtlasWidth)})
        settings.F32(setting);
    font->m_filesHash = Fnv1a(settings.Written());
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        auto face = std::make_unique<Face>();
        // A file that cannot be opened reads as empty and is logged and skipped below, like one
        // that is no font.
        face->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        const int offset = face->data.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->data.data(), 0);
        if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
            Log::Error("Font file {0} cannot be read as a TrueType font", file.string());
            continue;
        }
        face->rasterScale = stbtt_ScaleForMappingEmToPixels(&face->info, kRasterSize);
        // Only accepted faces are hashed, in order. The order matters because Render prefers
        // earlier faces, so the same files in another order can give other pictures.
        font->m_filesHash = Fnv1a(face->data, font->m_filesHash);
        stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
        font->m_faces.push_back(std::move(face));
    }
    // Ascent and LineHeight use the first face unchecked, so a font without faces must not be
    // returned.
    if (font->m_faces.empty())
        return Result<std::unique_ptr<TrueTypeFont>>::Failure("no readable font file");
    return font;
}

float TrueTypeFont::Ascent(float size) const
{
    const Face& f = *m_faces.front();
    // Font units become texels at the raster size, then shrink or grow to `size`. With 2048 units
    // per em, an ascent of 1536 is 36 texels at 48, and 18 at size 24.
    return static_cast<float>(f.ascent) * f.rasterScale * size / kRasterSize;
}

float TrueTypeFont::LineHeight(float size) const
{
    const Face& f = *m_faces.front();
    // The descent is negative below the baseline, so subtracting it adds to the height.
    return static_cast<float>(f.ascent - f.descent + f.lineGap) * f.rasterScale * size / kRasterSize;
}

Glyph TrueTypeFont::GetGlyph(char32_t codepoint, float size)
{
    auto it = m_cache.find(codepoint);
    // Render runs before the entry exists, so when it grows the atlas only older entries are
    // rescaled. Codepoints found in no face are cached too and not searched for again.
    if (it == m_cache.end())
        it = m_cache.emplace(codepoint, Render(codepoint)).first;
    const Cached& c = it->second;
    const float k = size / kRasterSize;
    // Only lengths are scaled; texture coordinates are the same at every size. They are those of
    // the atlas at its present height, so a Glyph obtained before the atlas grew has outdated
    // ones.
    return {c.present, c.advance * k, c.bearing * k, c.size * k, c.uvMin, c.uvMax};
}

bool TrueTypeFont::Reserve(int width, int height, int& x, int& y)
{
    if (width > m_atlas.width)
        return false;
    // Pictures fill a shelf from left to right, and one that does not fit closes it: at shelfX
    // 1000 a width of 30 would reach 1030, past 1024. The next shelf starts below the tallest
    // picture of the closed one.
    if (m_shelfX + width > m_atlas.width) {
        m_shelfY += m_shelfHeight;
        m_shelfX = 0;
        m_shelfHeight = 0;
    }
    while (m_shelfY + height > m_atlas.height) {
        if (m_atlas.height * 2 > kMaxAtlasHeight)
            return false;
        m_atlas.height *= 2;
        // The width stays the same, so the rows already drawn keep their place and the new ones
        // are added at the end as zeros.
        m_atlas.texels.resize(static_cast<std::size_t>(m_atlas.width * m_atlas.height), 0);
        // Texture coordinates are fractions of the height: rescale those handed out so far.
        for (auto& [cp, cached] : m_cache) {
            // A picture at row 256 had 256 / 512 = 0.5 and now has 256 / 1024 = 0.25.
            cached.uvMin.y *= 0.5f;
            cached.uvMax.y *= 0.5f;
        }
    }
    x = m_shelfX;
    y = m_shelfY;
    // One spare column and row keep neighbouring pictures apart.
    m_shelfX += width + 1;
    m_shelfHeight = std::max(m_shelfHeight, height + 1);
    return true;
}

std::vector<std::uint8_t> TrueTypeFont::SaveGlyphs() const
{
    ByteWriter out;
    out.Bytes(kGlyphsTag);
    out.U64(m_filesHash);
    out.U32(static_cast<std::uint32_t>(m_atlas.height));
    out.U32(static_cast<std::uint32_t>(m_shelfX));
    out.U32(static_cast<std::uint32_t>(m_shelfY));
    out.U32(static_cast<std::uint32_t>(m_shelfHeight));
    out.U32(static_cast<std::uint32_t>(m_cache.size()));
    const float aw = static_cast<float>(m_atlas.width), ah = static_cast<float>(m_atlas.height);
    for (const auto& [codepoint, c] : m_cache) {
        out.U32(static_cast<std::uint32_t>(codepoint));
        out.U32(c.present ? 1 : 0);
        out.F32(c.advance);
        out.F32(c.bearing.x);
        out.F32(c.bearing.y);
        // The picture's texels; coordinates follow from them and the atlas size.
        out.U32(static_cast<std::uint32_t>(std::lround(c.uvMin.x * aw)));
        out.U32(static_cast<std::uint32_t>(std::lround(c.uvMin.y * ah)));
        out.U32(static_cast<std::uint32_t>(c.size.x));
        out.U32(static_cast<std::uint32_t>(c.size.y));
    }
    // The open shelf may count its gap as a row past the atlas: 500 + 13 = 513 of 512 rows, so 512
    // are written.
    const std::size_t rows = static_cast<std::size_t>(std::min(m_shelfY + m_shelfHeight, m_atlas.height));
    out.U32(static_cast<std::uint32_t>(rows));
    out.Bytes(std::span(m_atlas.texels).first(rows * static_cast<std::size_t>(m_atlas.width)));
    // Must come last, since it covers everything written so far.
    out.U64(Fnv1a(out.Written()));
    return out.Take();
}

bool TrueTypeFont::RestoreGlyphs(std::span<const std::uint8_t> bytes)
{
    // Restoring replaces the atlas and shelf state, which would leave glyphs already cached
    // pointing at other pictures.
    if (!m_cache.empty())
        return false;
    const auto saved = ReadSavedGlyphs(bytes, m_filesHash, static_cast<std::uint32_t>(m_atlas.width),
                                       static_cast<std::uint32_t>(m_atlas.height));
    if (!saved)
        return false;
    m_atlas.height = static_cast<int>(saved->height);
    m_atlas.texels.assign(static_cast<std::size_t>(m_atlas.width) * saved->height, 0);
    std::copy(saved->texels.begin(), saved->texels.end(), m_atlas.texels.begin());
    ++m_atlas.version;
    m_shelfX = static_cast<int>(saved->shelfX);
    m_shelfY = static_cast<int>(saved->shelfY);
    m_shelfHeight = static_cast<int>(saved->shelfHeight);
    // Read after the height is restored, because the coordinates are fractions of the new height.
    const float aw = static_cast<float>(m_atlas.width), ah = static_cast<float>(m_atlas.height);
    for (const SavedGlyph& s : saved->glyphs) {
        Cached c;
        c.present = s.present == 1;
        c.advance = s.advance;
        c.bearing = {s.bearingX, s.bearingY};
        c.size = {static_cast<float>(s.w), static_cast<float>(s.h)};
        // Without a picture the coordinates keep their defaults, as for a blank in Render.
        if (s.w > 0 && s.h > 0) {
            c.uvMin = {static_cast<float>(s.x) / aw, static_cast<float>(s.y) / ah};
            c.uvMax = {static_cast<float>(s.x + s.w) / aw, static_cast<float>(s.y + s.h) / ah};
        }
        m_cache.emplace(static_cast<char32_t>(s.codepoint), c);
    }
    return true;
}

TrueTypeFont::Cached TrueTypeFont::Render(char32_t codepoint)
{
    for (const auto& face : m_faces) {
        const int index = stbtt_FindGlyphIndex(&face->info, static_cast<int>(codepoint));
        // Index 0 means that this face lacks the codepoint, so the next one is tried.
        if (index == 0)
            continue;
        Cached c;
        c.present = true;
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&face->info, index, &advance, &lsb);
        // Faces differ in units per em: bring each to the main face's raster size.
        c.advance = static_cast<float>(advance) * face->rasterScale;
        int w = 0, h = 0, xoff = 0, yoff = 0;
        // The picture's size and offsets include the padding on every side, so an outline 20
        // texels wide gives a picture about 30 wide.
        unsigned char* sdf = stbtt_GetGlyphSDF(&face->info, face->rasterScale, index, kPadding, kOnEdge,
                                               kDistanceScale, &w, &h, &xoff, &yoff);
        if (!sdf)
            return c;  // a blank: it only advances
        int x = 0, y = 0;
        if (Reserve(w, h, x, y)) {
            for (int row = 0; row < h; ++row)
                std::copy_n(sdf + row * w, w,
                            m_atlas.texels.begin() + static_cast<std::ptrdiff_t>((y + row) * m_atlas.width + x));
            ++m_atlas.version;
            c.bearing = {static_cast<float>(xoff), static_cast<float>(yoff)};
            c.size = {static_cast<float>(w), static_cast<float>(h)};
            // Read only after Reserve, which may have doubled the height.
            const float aw = static_cast<float>(m_atlas.width), ah = static_cast<float>(m_atlas.height);
            c.uvMin = {static_cast<float>(x) / aw, static_cast<float>(y) / ah};
            c.uvMax = {static_cast<float>(x + w) / aw, static_cast<float>(y + h) / ah};
        } else {
            // The glyph is still cached with its advance but no size: text keeps its spacing, and
            // the error is logged once per codepoint.
            Log::Error("The glyph atlas of {0} is full; U+{1:04X} is not drawn", m_atlasName,
                       static_cast<unsigned>(codepoint));
        }
        stbtt_FreeSDF(sdf, nullptr);
        return c;
    }
    return {};
}

} // namespace engine

/*
 * Turns text with colour tags into coloured spans. FindTags keeps the tags that have a partner;
 * ParseRichText then walks them in order, appending the text between them and holding the open
 * colours on a stack. Positions index the decoded characters, not the UTF-8 bytes.
 */
#include "engine/ui/RichText.h"

#include "engine/core/Utf8.h"

namespace engine {
namespace {

constexpr std::u32string_view kOpen = U"<color=";
constexpr std::u32string_view kClose = U"</color>";

struct Tag {
    std::size_t begin;
    std::size_t end;  // one past '>'
    bool open;
    Color color;
    bool paired = false;
};

std::vector<Tag> FindTags(const std::u32string& text)
{
    std::vector<Tag> tags;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'<')
            continue;
        const std::u32string_view rest = std::u32string_view(text).substr(i);
        if (rest.starts_with(kClose)) {
            tags.push_back({i, i + kClose.size(), false, {}});
        } else if (rest.starts_with(kOpen)) {
            const std::size_t gt = text.find(U'>', i);
            if (gt == std::u32string::npos)
                continue;
            const std::string value = EncodeUtf8(std::u32string_view(text).substr(i + kOpen.size(), gt - i - kOpen.size()));
            if (!value.starts_with('#'))
                continue;
            if (const auto color = Color::FromHex(value))
                tags.push_back({i, gt + 1, true, *color});
        }
    }
    // Pair them like brackets; what is left unpaired is ordinary text.
    std::vector<std::size_t> stack;
    // A closing tag takes the latest open one still waiting. With two open tags and one closing
    // tag, the second open one is paired and the first stays as text.
    for (std::size_t t = 0; t < tags.size(); ++t) {
        if (tags[t].open) {
            stack.push_back(t);
        } else if (!stack.empty()) {
            tags[stack.back()].paired = tags[t].paired = true;
            stack.pop_back();
        }
    }
    std::erase_if(tags, [](const Tag& tag) { return !tag.paired; });
    return tags;
}

void Append(std::vector<TextSpan>& spans, std::u32string_view text, const std::optional<Color>& color)
{
    if (text.empty())
        return;
    // Neighbouring runs of equal colour merge, so a tag that changes nothing does not split a
    // span.
    if (!spans.empty() && spans.back().color == color)
        spans.back().text += text;
    else
        spans.push_back({std::u32string(text), color});
}

} // namespace

std::vector<TextSpan> ParseRichText(std::string_view utf8)
{
    const std::u32string text = DecodeUtf8(utf8);
    std::vector<TextSpan> spans;
    std::vector<Color> colors;
    std::size_t at = 0;
    for (const Tag& tag : FindTags(text)) {
        // Text before a tag has the colour in force before it, so it is added before the stack
        // changes. The innermost open colour wins.
        Append(spans, std::u32string_view(text).substr(at, tag.begin - at),
               colors.empty() ? std::nullopt : std::optional<Color>(colors.back()));
        if (tag.open)
            colors.push_back(tag.color);
        else
            colors.pop_back();
        at = tag.end;
    }
    // The remaining tags are all paired, so the stack is empty again here and the tail has no
    // colour.
    Append(spans, std::u32string_view(text).substr(at), std::nullopt);
    return spans;
}

std::vector<TextSpan> PlainText(std::string_view utf8)
{
    std::vector<TextSpan> spans;
    // Append copies the characters, so the decoded text need only last for this call. Empty text
    // gives no spans.
    Append(spans, DecodeUtf8(utf8), std::nullopt);
    return spans;
}

} // namespace engine

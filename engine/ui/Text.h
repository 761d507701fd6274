#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Font;

// A text label: UTF-8 text laid out in its rectangle with the font of the world (a BoxFont when
// none is provided), optionally with rich-text colour tags.
class Text : public Cloneable<Text, Graphic> {
public:
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    float FontSize() const { return m_settings.fontSize; }
    void SetFontSize(float size) { m_settings.fontSize = size; }
    TextAnchor Alignment() const { return m_settings.alignment; }
    void SetAlignment(TextAnchor a) { m_settings.alignment = a; }
    bool Wrap() const { return m_settings.wrap; }
    void SetWrap(bool wrap) { m_settings.wrap = wrap; }
    float LineSpacing() const { return m_settings.lineSpacing; }
    void SetLineSpacing(float s) { m_settings.lineSpacing = s; }
    bool RichText() const { return m_richText; }
    void SetRichText(bool v) { m_richText = v; }

    // The layout of the current text in `rect`.
    TextLayoutResult Layout(const UiRect& rect) const;

protected:
    void Populate(UiDrawList& list, const UiDrawContext& context, Color color, Vector2 offset) const override;

private:
    static Font& CurrentFont();

    std::string m_text;
    TextSettings m_settings;
    bool m_richText = true;
};

} // namespace engine

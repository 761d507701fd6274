#pragma once

#include <string>
#include <utility>

#include "engine/resources/Asset.h"

namespace engine {

// A text resource (".txt", ".tsv"): tables and other plain text, UTF-8 without byte-order mark.
class TextAsset final : public Asset {
public:
    static constexpr AssetKind kKind = AssetKind::Text;

    TextAsset(std::string text, std::string path = {}, std::string file = {})
        : Asset(std::move(path), std::move(file)), m_text(std::move(text))
    {
    }

    const std::string& Text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace engine

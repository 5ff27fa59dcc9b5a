/*
 * Loads the texts of one language into a map of sections and returns them ready for display.
 * Created fixes the language and empties the map; started then reads the file, taking one language
 * column from each entry. GetText converts brackets and line breaks on each call, so the map keeps
 * the raw text.
 */
#include "data/ReadTextConfig.h"

#include <stdexcept>

#include "data/XmlTableFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

ReadTextConfig* ReadTextConfig::_instance = nullptr;

namespace {

const char* TextColumn(engine::SystemLanguage language) {
    using enum engine::SystemLanguage;
    const bool chinese =
        language == Chinese || language == ChineseSimplified || language == ChineseTraditional;
    return chinese ? "Chinese" : "English";
}

std::string PrepareForDisplay(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Both characters of the pair are consumed and one line break is written; a backslash at
        // the end of the text, or before another character, is copied unchanged.
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            shown += '\n';
            ++i;
        } else {
            shown += c == '[' ? '<' : c == ']' ? '>' : c;
        }
    }
    return shown;
}

}  // namespace

ReadTextConfig::~ReadTextConfig() {
    if (_instance == this) _instance = nullptr;
}

void ReadTextConfig::created() {
    _instance = this;
    SystemLanguage = engine().language();
    // Needed before each load: with the same sections still in the map, the first one read would
    // count as a duplicate and fail the load.
    TextTableDic.clear();
}

void ReadTextConfig::started() {
    ReadTextConfigFile();
}

void ReadTextConfig::ReadTextConfigFile() {
    path = "Xml/文本表";
    const char* column = TextColumn(SystemLanguage);
    ReportTableLoad(path, [&](int& rows) {
        const auto document = LoadXmlDocument(path);
        const auto root = SelectDocumentElement(document, path, "Root");
        for (auto section = root.first_child(); section; section = section.next_sibling()) {
            if (section.type() != pugi::node_element)
                throw TableLoadError(path, rows + 1, "", "section is not an element");
            const auto inserted = TextTableDic.try_emplace(section.name());
            const auto texts = inserted.first;
            if (!inserted.second)
                throw TableLoadError(path, rows + 1, "",
                                     std::string("duplicate section \"") + section.name() + "\"");
            // One counter runs through all sections, so row numbers in errors do not restart:
            // after a first section of 3 entries, the next section begins at row 4.
            ReadRows(section, path, rows, [&](const XmlRow& entry) {
                // An entry without the chosen column is stored as empty text, which comes to light
                // only when GetText is asked for it.
                if (!texts->second.try_emplace(entry.PlainText("ID"), entry.PlainText(column)).second)
                    entry.Fail("ID", "duplicate ID \"" + entry.PlainText("ID") + "\" in section \"" +
                                         texts->first + "\"");
            });
        }
    });
}

std::string ReadTextConfig::GetText(std::string_view TableName, std::string_view ID) const {
    const auto section = TextTableDic.find(TableName);
    if (section == TextTableDic.end())
        throw std::out_of_range("no text section \"" + std::string(TableName) + "\"");
    const auto entry = section->second.find(ID);
    if (entry == section->second.end())
        throw std::out_of_range("no text \"" + std::string(ID) + "\" in section \"" + std::string(TableName) +
                                "\"");
    if (entry->second.empty()) {
        engine::Log::error("TableName：" + std::string(TableName) + "---ID：" + std::string(ID) +
                           "文本数据为空");
        return std::string(TableName) + std::string(ID);
    }
    return PrepareForDisplay(entry->second);
}

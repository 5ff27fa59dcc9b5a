/*
 * Looks up display texts and turns a missing text table or entry into a fallback instead of an
 * exception. FindText catches the table's out_of_range; GameText builds on it and falls back to
 * the id, and UiText fixes the section. The last function fills numbered places in a format text.
 */
#include "ui/GameText.h"

#include <stdexcept>
#include <vector>

#include "data/ReadBuffData.h"
#include "data/ReadTextConfig.h"
#include "engine/core/Log.h"

std::optional<std::string> FindText(std::string_view table, std::string_view id) {
    if (const ReadTextConfig* texts = ReadTextConfig::_instance) {
        try {
            return texts->GetText(table, id);
        } catch (const std::out_of_range&) {
        }
    }
    return std::nullopt;
}

std::string GameText(std::string_view table, std::string_view id) {
    if (auto text = FindText(table, id)) return *text;
    engine::Log::warning("no text " + std::string(table) + "/" + std::string(id));
    return std::string(id);
}

std::string UiText(std::string_view id) {
    return GameText("UI", id);
}

std::string BuffDescription(int buffId, int type) {
    if (!ReadBuffData::_instance) return "";
    try {
        return ReadBuffData::_instance->GetBuffDesc(buffId, type);
    } catch (const std::out_of_range& e) {
        engine::Log::warning("no text for buff " + std::to_string(buffId) + ": " + e.what());
        return "";
    }
}

std::string FormatText(std::string_view format, std::initializer_list<std::string> arguments) {
    const std::vector<std::string> values(arguments);
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        const size_t close = format[i] == '{' ? format.find('}', i) : std::string_view::npos;
        // Empty braces are not a place and are copied.
        if (close != std::string_view::npos && close > i + 1) {
            size_t index = 0;
            bool digits = true;
            for (size_t k = i + 1; k < close; ++k) {
                digits = digits && format[k] >= '0' && format[k] <= '9';
                // A non-digit makes this number meaningless, but digits is then false and it is
                // not used.
                index = index * 10 + static_cast<size_t>(format[k] - '0');
            }
            if (digits && index < values.size()) {
                out += values[index];
                i = close;
                continue;
            }
        }
        // One character is copied, not the whole brace pair, so a place inside still counts:
        // "{a{0}}" with "5" gives "{a5}".
        out += format[i];
    }
    return out;
}

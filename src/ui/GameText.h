#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

// A text of the text table for a screen. Without a text table, or for a section or id it lacks, the id
// itself (logged), so a missing text never stops a screen.
std::string GameText(std::string_view table, std::string_view id);
// The text, or nothing without a text table or for a section or id it lacks.
std::optional<std::string> FindText(std::string_view table, std::string_view id);
// A text of the section "UI".
std::string UiText(std::string_view id);
// The display text of a buff (ReadBuffData::GetBuffDesc), empty when a text it needs is missing.
std::string BuffDescription(int buffId, int type);
// The format text with {0}, {1}, ... replaced by the arguments in order; other braces stay.
std::string FormatText(std::string_view format, std::initializer_list<std::string> arguments);

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Fills a format text of the text tables: each "{n}" becomes argument n; a place without an argument is
// kept as written.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);

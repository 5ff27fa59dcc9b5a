#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

// Reads a JSON design resource: one object whose members are the rows, handed to `readRow` by member name
// in document order (it throws nlohmann exceptions or TableLoadError on a row it cannot read). A missing or
// empty resource logs its message and reads no rows. Either way the resource is recorded in the
// DataLoadReport with its rows. Returns false only when the text does not read as rows (logged like a
// table failure).
bool LoadJsonTable(std::string_view resource, std::string_view missingMessage, std::string_view emptyMessage,
                   const std::function<void(const std::string& name, const nlohmann::json& row)>& readRow);

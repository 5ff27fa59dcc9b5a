/*
 * Loads the buff table during creation, finds its rows by ID, adds them into sums per buff kind
 * and words them for display. Lookups go through an index that is filled on demand and must stay
 * in step with the row list. Chance and Number are kept as the file value divided by 10000, and
 * both the sums and the display text scale Number back according to Number_type.
 */
#include "data/ReadBuffData.h"

#include <cmath>

#include "data/NumberText.h"
#include "data/ReadTextConfig.h"
#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"

ReadBuffData* ReadBuffData::_instance = nullptr;

namespace {

// A file value of 500 is held as 0.05: type 1 shows it as "+5%", type 2 as "+500". Other types
// show a bare "+".
std::string BuffValue(const BUFFDataStruct& row) {
    switch (row.Number_type) {
        case 1:
            return "+" + GeneralNumberText(row.Number * 100.0f) + "%";
        case 2:
            // The default rounding mode rounds halves to even.
            return "+" + std::to_string(std::lrint(row.Number * 10000.0f));
        default:
            return "+";
    }
}

}  // namespace

void AddBuffRow(BuffSum& sum, const BUFFDataStruct& row) {
    // An entry already there is left as it is, so several rows of one kind add up in it.
    const auto [entry, added] = sum.try_emplace(row.Function, row.Function, 0.0f, 0.0f);
    if (entry == sum.end()) return;
    // Two type 1 rows with file values 500 and 300 bring the percent part to 0.08; a type 2 row
    // with 500 adds 500 to the flat part.
    if (row.Number_type == 1)
        entry->second.number_percent += row.Number;
    else if (row.Number_type == 2)
        entry->second.number_value += row.Number * 10000;
}

ReadBuffData::~ReadBuffData() {
    if (_instance == this) _instance = nullptr;
}

void ReadBuffData::created() {
    _instance = this;
    _data_list.clear();
    // The index holds positions in _data_list, so it has to go together with the rows.
    firstRowById_.clear();
    indexedRows_ = 0;
    loadStamp_ = NextLoadStamp();
    FilePath = "Xml/Buff表";
    ReadBuffDataFile();
}

void ReadBuffData::ReadBuffDataFile() {
    engine::Log::info("ReadBuffDataFile BEGIN");
    const bool loaded = LoadXmlTable(FilePath, "root", [&](const XmlRow& row) {
        BUFFDataStruct buff;
        buff.ID = row.StrictInt("ID");
        buff.Type = row.StrictInt("Type");
        buff.Function_type = row.StrictInt("Function_type");
        buff.Function = static_cast<DataStruct::Buff_Type>(row.StrictInt("Function"));
        buff.Duration = row.StrictInt("Duration");
        buff.Chance = row.StrictFloat("Chance") / 10000.0f;
        buff.Number_type = row.StrictInt("Number_type");
        buff.Number = row.StrictFloat("Number") / 10000.0f;
        _data_list.push_back(buff);
    });
    loadStamp_ = NextLoadStamp();
    if (loaded) engine::Log::info("ReadBuffDataFile COMPLETE");
}

const BUFFDataStruct* ReadBuffData::GetDataByID(int ID) const {
    // Fewer rows than were indexed means that the table was cleared. A table refilled to the same
    // length or more before the next lookup is not noticed here, so code that clears the rows must
    // reset the index too, as created does.
    if (indexedRows_ > _data_list.size()) {
        firstRowById_.clear();
        indexedRows_ = 0;
    }
    for (; indexedRows_ < _data_list.size(); ++indexedRows_)
        firstRowById_.emplace(_data_list[indexedRows_].ID, indexedRows_);  // keeps the first of an ID
    const auto found = firstRowById_.find(ID);
    return found == firstRowById_.end() ? nullptr : &_data_list[found->second];
}

std::string ReadBuffData::GetBuffDesc(int ID, int type) const {
    // The text component must exist before any description is asked for, even for ID 0.
    const ReadTextConfig& texts = *ReadTextConfig::_instance;
    if (ID == 0) return texts.GetText("PlanetInfo", "noWay");
    const BUFFDataStruct* row = GetDataByID(ID);
    if (!row) return "";
    const std::string name = texts.GetText("Buff", "buff_" + std::to_string(static_cast<int>(row->Function)));
    return name + (type == 1 ? ": " : ":\n") + BuffValue(*row);
}

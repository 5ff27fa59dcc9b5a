/*
 * Keeps buffs that run until a stored local end time. The saved list holds the end times, and
 * _buff_list is the amount per buff kind derived from it, so adding or deleting a buff has to
 * change both. A buff that ends during play keeps its amount until DeleBuffData is called for it.
 */
#include "state/EventDataManage.h"

#include <algorithm>

#include "data/ReadBuffData.h"
#include "engine/core/Log.h"
#include "state/LocalTimeText.h"
#include "state/SaveLogged.h"
#include "state/WriteReadDJsonData.h"

EventDataManage* EventDataManage::_instance = nullptr;

bool EventSaveData::IsOverdue() const {
    return RemainingTime() <= 0;
}

double EventSaveData::RemainingTime() const {
    return SecondsUntilLocalTime(target_time);
}

EventDataManage::~EventDataManage() {
    if (_instance == this) _instance = nullptr;
}

void EventDataManage::created() {
    _instance = this;
    _save_list.clear();
    _buff_list.clear();
}

void EventDataManage::started() {
    LoadData();
}

void EventDataManage::LoadData() {
    WriteReadDJsonData::_instance->LoadRecord(kSaveFile, _save_list);
    // Overdue buffs go before the amounts are built, so they grant nothing.
    std::erase_if(_save_list, [](const EventSaveData& buff) { return buff.IsOverdue(); });
    for (const auto& buff : _save_list)
        if (const auto* row = ReadBuffData::_instance->GetDataByID(buff.buff_id))
            _buff_list.try_emplace(row->Function, row->Number);
    engine::Log::info("LoadData");
}

void EventDataManage::SaveData() {
    SaveLogged(kSaveFile, _save_list);
}

void EventDataManage::AddEventBuff(int id) {
    const auto* row = ReadBuffData::_instance->GetDataByID(id);
    if (!row) return;
    bool running = false;
    // A running buff with 100 left and a Duration of 300 ends in 400; its amount does not change.
    for (auto& buff : _save_list) {
        if (buff.buff_id != id) continue;
        running = true;
        // An end already past counts from now, so the new boost is not spent before it starts.
        buff.target_time = LocalTimeTextAfter(buff.target_time, row->Duration);
    }
    if (!running) {
        _save_list.push_back({id, LocalTimeTextIn(row->Duration)});
        _buff_list.try_emplace(row->Function, row->Number);
    }
    SaveData();
}

// The pointer leads into _save_list, so adding or deleting a buff can invalidate it.
EventSaveData* EventDataManage::GetBuffData(int id) {
    const auto it = std::ranges::find(_save_list, id, &EventSaveData::buff_id);
    return it == _save_list.end() ? nullptr : &*it;
}

void EventDataManage::DeleBuffData(int id) {
    const auto it = std::ranges::find(_save_list, id, &EventSaveData::buff_id);
    if (it == _save_list.end()) return;
    // A buff without a row never had an amount entered, so only its saved entry goes.
    if (const auto* row = ReadBuffData::_instance->GetDataByID(id)) _buff_list.erase(row->Function);
    _save_list.erase(it);
    SaveData();
}

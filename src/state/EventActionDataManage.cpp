/*
 * Turns gameplay progress into random events. AddEventLogCompleteNumber passes each report to the
 * tracked conditions of its kind. A condition that is met adds its row's Action to the pending
 * events and its own id to the completed list, and both lists are saved at that point. The
 * conditions are rebuilt from the used planet's Event_list by InitEventLogData, which skips
 * completed ids, so started() must have loaded that list first.
 */
#include "state/EventActionDataManage.h"

#include <algorithm>
#include <cmath>

#include "data/PlanentDataMaganer.h"
#include "data/ReadEventActionData.h"
#include "data/ReadEventData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "rewards/EventControlUI.h"
#include "state/LocalTimeText.h"
#include "state/PlayerDataManager.h"
#include "state/SaveLogged.h"
#include "state/WriteReadDJsonData.h"

EventActionDataManage* EventActionDataManage::_instance = nullptr;

namespace {

using namespace DataStruct;

constexpr int kFirstEventPlanet = 1001;
constexpr int kEventPlanets = 60;

}  // namespace

void EventLogData::InitLogData(int id) {
    ID = id;
    const auto* row = ReadEventData::_instance ? ReadEventData::_instance->GetData(id) : nullptr;
    // A fresh condition keeps "null", so its window opens with the first report. A condition
    // restarted after its window ran out already has a time, and its next window opens at once.
    if (start_time != "null") start_time = LocalTimeTextIn(0);
    type = row ? row->Type : Event_Type::NULL_;
    duration = row ? row->Time : 0;
    complete_number = 0;
    target_number = row ? row->Number : 0;
    is_complete = false;
}

// For the two PLANET_PEOPLE kinds number is the current value and replaces the last one; for the
// other kinds it is an amount added to the count.
void EventLogData::CompleteData(float number) {
    auto* events = EventActionDataManage::_instance;
    if (!events || events->Is_Lock_Event || is_complete) return;
    const auto* row = ReadEventData::_instance->GetData(ID);
    if (!row) return;
    // While the event this condition would start is still pending, nothing counts. The two
    // PLANET_PEOPLE kinds are also closed in memory only: their id is not put on the completed
    // list, so the next InitEventLogData tracks them again.
    if (events->IsPending(row->Action)) {
        if (complete_number > 0) complete_number = 0;
        if (type == Event_Type::PLANET_PEOPLE_SURPLUS || type == Event_Type::PLANET_PEOPLE_HAVE)
            is_complete = true;
        return;
    }
    if (start_time == "null") {
        start_time = LocalTimeTextIn(0);
    } else if (duration > 0 && SecondsSinceLocalTime(start_time).value_or(0) > duration) {
        InitLogData(ID);
    }
    bool met = false;
    // This kind is met from above, at or below the target: with a target of 100, 101 is not enough
    // and 100 is.
    if (type == Event_Type::PLANET_PEOPLE_SURPLUS) {
        complete_number = number;
        met = number <= static_cast<float>(target_number);
    } else if (type == Event_Type::PLANET_PEOPLE_HAVE) {
        complete_number = number;
        met = number >= static_cast<float>(target_number);
    } else {
        complete_number += number;
        met = complete_number >= static_cast<float>(target_number);
    }
    if (!met) return;
    // The flag stops further reports to this entry, while CompleteLogData keeps the id from being
    // tracked again in later sessions.
    is_complete = true;
    events->AddEventActionData(row->Action);
    events->CompleteLogData(row->ID);
}

void EventActionData::InitActionData(int id) {
    ID = id;
    start_time = LocalTimeTextIn(0);
    const auto* row = ReadEventActionData::_instance ? ReadEventActionData::_instance->GetData(id) : nullptr;
    duration = row ? row->Time : 0;
    // The upper bound is exclusive, so the draw is 1 to 60 and the id 1001 to 1060.
    planet_id = std::to_string(engine::Engine::current().random().rangeInt(1, kEventPlanets + 1) +
                               kFirstEventPlanet - 1);
}

// Whole elapsed seconds are taken off: a duration of 60 with 12.7 seconds passed leaves 48. An
// event without a duration also gives 0, so callers must check duration before reading 0 as
// expired.
int EventActionData::GetRemainingTime() const {
    // An unreadable start counts as long ago.
    const double elapsed = SecondsSinceLocalTime(start_time).value_or(duration);
    // A clock set back counts as no time passed.
    const double left = static_cast<double>(duration) - std::trunc(std::max(elapsed, 0.0));
    return static_cast<int>(std::clamp(left, 0.0, static_cast<double>(std::max(duration, 0))));
}

void EventActionData::GetButtonReward() const {
    auto* player = PlayerDataManager::_instance;
    const auto* row = ReadEventActionData::_instance ? ReadEventActionData::_instance->GetData(ID) : nullptr;
    if (!player || !row) return;
    switch (row->button_type) {
        case Event_Button_Type::ADD_GOLD:
            player->ChangeGold(row->button_number);
            break;
        case Event_Button_Type::ADD_DIAMOND:
            player->ChangeDiamond(row->button_number);
            break;
        case Event_Button_Type::CONSUME_GOLD:
            player->ChangeGold(-static_cast<int64_t>(row->button_number));
            break;
        case Event_Button_Type::CONSUME_DIAMOND:
            player->ChangeDiamond(-row->button_number);
            break;
        default:
            break;
    }
}

EventActionDataManage::~EventActionDataManage() {
    if (_instance == this) _instance = nullptr;
}

void EventActionDataManage::created() {
    _instance = this;
    _eventLogDataList.clear();
    _eventActionDataList.clear();
    _completeLogData.clear();
}

void EventActionDataManage::started() {
    LoadEventLogData();
    LoadEventActionData();
}

void EventActionDataManage::LoadEventLogData() {
    // Loads the ids of completed conditions, not the conditions themselves, whose progress is not
    // saved.
    WriteReadDJsonData::_instance->LoadRecord(kCompleteFile, _completeLogData);
}

void EventActionDataManage::LoadEventActionData() {
    WriteReadDJsonData::_instance->LoadRecord(kActionFile, _eventActionDataList);
}

void EventActionDataManage::SaveEventActionData() {
    SaveLogged(kActionFile, _eventActionDataList);
}

void EventActionDataManage::SaveEventLogData() {
    SaveLogged(kCompleteFile, _completeLogData);
}

void EventActionDataManage::InitEventLogData() {
    _eventLogDataList.clear();
    if (!PlanentDataMaganer::_instance) return;
    for (const int id : PlanentDataMaganer::_instance->used_planet_data->Event_list) AddEventLogData(id);
}

void EventActionDataManage::AddEventLogData(int id) {
    // Id 0 is skipped, a completed condition is not tracked again, and an id listed twice is
    // tracked once.
    if (id == 0 || std::ranges::find(_completeLogData, id) != _completeLogData.end() ||
        std::ranges::find(_eventLogDataList, id, &EventLogData::ID) != _eventLogDataList.end())
        return;
    EventLogData condition;
    condition.InitLogData(id);
    _eventLogDataList.push_back(condition);
}

void EventActionDataManage::AddEventLogCompleteNumber(Event_Type::Value kind, float number) {
    // A met condition can trigger an event, which never changes this list.
    for (auto& condition : _eventLogDataList)
        if (condition.type == kind) condition.CompleteData(number);
}

// A timed event that has run out still counts as pending until GetEventActionCount drops it.
bool EventActionDataManage::IsPending(int id) const {
    return std::ranges::find(_eventActionDataList, id, &EventActionData::ID) != _eventActionDataList.end();
}

void EventActionDataManage::AddEventActionData(int id) {
    // One event id can be pending only once; a second start keeps the first one's time and planet.
    if (IsPending(id)) return;
    EventActionData event;
    event.InitActionData(id);
    _eventActionDataList.push_back(event);
    SaveEventActionData();
    if (EventControlUI::_instance) EventControlUI::_instance->CloneEvent(event, false);
}

void EventActionDataManage::CompleteLogData(int id) {
    if (std::ranges::find(_completeLogData, id) != _completeLogData.end()) return;
    _completeLogData.push_back(id);
    SaveEventLogData();
}

std::vector<EventActionData> EventActionDataManage::GetEventActionCount() {
    std::erase_if(_eventActionDataList, [](const EventActionData& event) {
        // Without the duration check, events that never expire would be dropped too, since their
        // remaining time is 0.
        return event.duration > 0 && event.GetRemainingTime() == 0;
    });
    // The caller gets a copy, so it can call RemoveEventActionData while walking through the
    // result.
    return _eventActionDataList;
}

void EventActionDataManage::RemoveEventActionData(int id) {
    const auto it = std::ranges::find(_eventActionDataList, id, &EventActionData::ID);
    if (it == _eventActionDataList.end()) return;
    _eventActionDataList.erase(it);
    SaveEventActionData();
}

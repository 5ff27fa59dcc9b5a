/*
 * Collects the planet items of one galaxy and decides which pairs of them get a line. InitPlanet
 * has to run first and takes effect once: it fills itemList, draws the lines and loads the items'
 * state, and lookups and group operations then work on that list. Lines are child objects of
 * lineParent, rebuilt from scratch rather than edited, except after a victory, when
 * ShowNextPlanetsAni adds new ones with staggered delays.
 */
#include "galaxy/GalaxyUITotalItem.h"

#include <string>

#include "data/PlanentDataMaganer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "galaxy/GalaxyUIItem.h"
#include "galaxy/PlanetLineManager.h"
#include "state/LoadPassedPlanetRecord.h"

namespace {

bool Passed(int planetID) {
    return LoadPassedPlanetRecord::_instance->ContainsPassedPlanet(std::to_string(planetID));
}

}  // namespace

void GalaxyUITotalItem::InitPlanet() {
    if (isInit) return;
    itemList.clear();
    if (engine::GameObject* parent = ItemParent.get())
        for (engine::GameObject* child : parent->children())
            if (auto* item = child->getComponent<GalaxyUIItem>()) itemList.push_back(item);
    // Needs itemList filled, since lines are drawn between items found there.
    SetLine();
    // Early in the game InitLine replaces the lines just drawn for galaxy 1; for other galaxies it
    // returns before clearing, so theirs stay.
    if (LoadPassedPlanetRecord::_instance->passedPlanetList.size() < static_cast<size_t>(kEarlyPassedCount))
        InitLine();
    RefreshAllPlanet();
    isInit = true;
    if (PlanentDataMaganer::_instance->IsGalaxyOccupy(galaxyID)) {
        // A galaxy already conquered opens with its planets put on their orbits without the glide,
        // and its lines are told to hide with a time of 0.
        RunPath(true, true);
        HideAllLine(0);
    }
}

GalaxyUIItem* GalaxyUITotalItem::GetPlanetItem(int planetID) const {
    for (GalaxyUIItem* item : itemList)
        if (item->planet_id == planetID) return item;
    return nullptr;
}

void GalaxyUITotalItem::ClearLines() {
    if (engine::GameObject* parent = lineParent.get())
        for (engine::GameObject* child : parent->children()) child->destroy();
}

engine::GameObject* GalaxyUITotalItem::NewLine() {
    // Gives null only when lineParent is gone; callers then skip the line.
    if (!lineParent) return nullptr;
    engine::GameObject& line = engine().createObject("PlanetLine", lineParent.get());
    line.addComponent<PlanetLineManager>();
    return &line;
}

void GalaxyUITotalItem::LinesInto(const GalaxyUIItem& item) {
    const PlanentDataMaganer& planets = *PlanentDataMaganer::_instance;
    for (const int pre : planets.GetPrePlanetIDs(item.planet_id)) {
        const GalaxyUIItem* from = GetPlanetItem(pre);
        if (!from) continue;
        if (engine::GameObject* line = NewLine())
            line->getComponent<PlanetLineManager>()->ShowLine(from->gameObject(), item.gameObject());
    }
}

void GalaxyUITotalItem::SetLine() {
    ClearLines();
    engine::Log::info("itemList.Count");
    engine::Log::info(std::to_string(itemList.size()));
    const PlanentDataMaganer& planets = *PlanentDataMaganer::_instance;
    for (const GalaxyUIItem* item : itemList)
        if (planets.GetPlanetData(item->planet_id) &&
            (Passed(item->planet_id) || planets.IsCanConquer(item->planet_id)))
            LinesInto(*item);
}

void GalaxyUITotalItem::InitLine() {
    if (galaxyID != 1) return;
    ClearLines();
    // Reach is not checked here, so links into the first planets show even before those planets
    // can be attacked.
    for (const GalaxyUIItem* item : itemList)
        if (item->planet_id <= kEarlyLastPlanet &&
            PlanentDataMaganer::_instance->GetPlanetData(item->planet_id))
            LinesInto(*item);
}

float GalaxyUITotalItem::ShowNextPlanetsAni(int planetID) {
    const GalaxyUIItem* conquered = GetPlanetItem(planetID);
    const PlanentDataMaganer& planets = *PlanentDataMaganer::_instance;
    const DynamicPlanentDataStruct* row = planets.GetPlanetData(planetID);
    if (!conquered || !row) return 0;
    // The lines to draw, in order: one group per successor in reach, a line from each of its predecessors.
    struct Planned {
        GalaxyUIItem* from;
        GalaxyUIItem* to;
        float delay;
        bool lastOfGroup;
    };
    std::vector<Planned> planned;
    int groups = 0, lines = 0, nonFirst = 0;
    for (const int next : row->NextIDs) {
        const DynamicPlanentDataStruct* nextRow = planets.GetPlanetData(next);
        GalaxyUIItem* to = GetPlanetItem(next);
        // Skipped successors leave before the counters change, so they cause no pause between the
        // lines drawn.
        if (!nextRow || nextRow->Galaxy != row->Galaxy || !to || !planets.IsCanConquer(next)) continue;
        const std::vector<int> pre = planets.GetPrePlanetIDs(next);
        for (size_t idx = 0; idx < pre.size(); ++idx) {
            // Counted before the missing-item check, so a predecessor without an item still uses
            // up its slot in the timing.
            if (idx != 0) ++nonFirst;
            GalaxyUIItem* from = GetPlanetItem(pre[idx]);
            if (!from) continue;
            // The counters add up to 2 per earlier line. If the first successor has two
            // predecessors and the second has one, the first group gets delays 0 and 0 + 0 + 1 + 1
            // = 2, and the second group starts at 1 + 2 + 0 + 1 = 4.
            planned.push_back({from, to,
                               static_cast<float>(groups + lines + static_cast<int>(idx) + nonFirst),
                               idx + 1 == pre.size()});
        }
        lines += static_cast<int>(pre.size());
        if (!pre.empty()) ++groups;
    }
    for (size_t i = 0; i < planned.size(); ++i) {
        engine::GameObject* line = NewLine();
        if (!line) continue;
        const Planned& p = planned[i];
        line->getComponent<PlanetLineManager>()->ShowlineAni(p.from->gameObject(), p.to->gameObject(),
                                                             p.delay, p.lastOfGroup, i + 1 == planned.size());
    }
    // Delays grow along the list, so the last entry is also the last to finish.
    return planned.empty() ? 0.0f : planned.back().delay + PlanetLineManager::kDrawTime;
}

void GalaxyUITotalItem::HideOccupyEffect(int planetID) {
    if (GalaxyUIItem* item = GetPlanetItem(planetID))
        if (engine::GameObject* effect = item->canOccupyEffect.get()) effect->setActive(false);
}

void GalaxyUITotalItem::SetAllLineShow(bool show) {
    // Switches the parent, so the lines keep their own state and a line added while the parent is
    // off stays hidden too.
    if (engine::GameObject* parent = lineParent.get()) parent->setActive(show);
}

void GalaxyUITotalItem::HideAllLine(float time) {
    if (engine::GameObject* parent = lineParent.get())
        for (engine::GameObject* child : parent->children())
            if (auto* line = child->getComponent<PlanetLineManager>()) line->HideAni(time);
}

void GalaxyUITotalItem::RunPath(bool isRun, bool passMove) {
    for (GalaxyUIItem* item : itemList) item->RunPath(isRun, passMove);
}

void GalaxyUITotalItem::PauseRunPath(bool isPause) {
    for (GalaxyUIItem* item : itemList) item->PauseRunPath(isPause);
}

void GalaxyUITotalItem::FadeAllPlanet(float fade, float time) {
    for (GalaxyUIItem* item : itemList) item->SetInfoFade(fade, time);
}

void GalaxyUITotalItem::RefreshAllPlanet() {
    // Uses SetData rather than Refresh, so the passed state is read again and not merely redrawn.
    for (GalaxyUIItem* item : itemList) item->SetData();
}

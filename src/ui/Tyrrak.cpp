/*
 * Fills one project row from the project table, the text table and the wallet, and sells the
 * project's next level for gold. SetData derives the button state from the row's level and the
 * gold held, so it has to run again after either changes. OnButton takes the price, raises the
 * level in TyrrakDataManage, copies the new level back into the row and then refills it.
 */
#include "ui/Tyrrak.h"

#include <cmath>

#include "data/ReadBuffData.h"
#include "data/ReadTyrrakProjectData.h"
#include "engine/core/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "state/DPSManager.h"
#include "state/PlayerDataManager.h"
#include "state/TyrrakDataManage.h"
#include "ui/GameText.h"
#include "ui/MusicManager.h"
#include "ui/UIManagerData.h"
#include "ui/Widgets.h"

namespace {

const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kRankGrey{190 / 255.0f, 184 / 255.0f, 150 / 255.0f, 1};

const TyrrakProjectDataStruct* Project(int id) {
    return ReadTyrrakProjectData::_instance ? ReadTyrrakProjectData::_instance->GetDataByID(id) : nullptr;
}

// The gold price of the level after `level`; nothing at the project's last level.
std::optional<int64_t> CostAfter(const TyrrakProjectDataStruct& project, int level) {
    const int levels = static_cast<int>(project._buff_list.size());
    // With 10 buffs, levels 0 to 9 have a price at index level, and level 10 has none. A price
    // list shorter than the buff list also ends the sale early.
    if (level < 0 || level >= levels || level >= static_cast<int>(project._buff_gold.size()))
        return std::nullopt;
    return project._buff_gold[level];
}

}  // namespace

void Tyrrak::created() {
    engine::GameObject& row = gameObject();
    const auto bind = [&row](engine::ObjectHandle& field, const char* path) {
        if (engine::GameObject* child = row.findChild(path)) field = child->handle();
    };
    bind(button, "button");
    bind(tx_button, "button/tx_button");
    bind(name, "name");
    bind(describe, "describe");
    bind(level, "level");
    bind(tx_gold, "button/tx_gold");
    bind(picture, "picture");
    bind(sp_progress, "sp_progress");
    // Wired at once: a row made by the tab's filling can be pressed in the same frame.
    if (auto* press = engine::componentOf<engine::Button>(button)) press->onClick([this] { OnButton(); });
}

void Tyrrak::SetData() {
    const std::string id = std::to_string(_data.ID);
    SetSprite(picture, "TreasureBox_UI/UpTyrrakIcon/" + id);
    SetText(level, "L" + std::to_string(_data.level));
    // A project without a name text keeps the label it had, and its id is logged.
    if (const auto text = FindText("Tyrrak", "name_" + id))
        SetText(name, *text);
    else
        engine::Log::info(id);
    const TyrrakProjectDataStruct* project = Project(_data.ID);
    if (!project) return;
    const int levels = static_cast<int>(project->_buff_list.size());
    // Buff levels count from 1, so a project at level 0 keeps the description it had.
    if (_data.level >= 1 && _data.level <= levels && ReadTyrrakProjectData::_instance) {
        const BUFFDataStruct* buff = ReadTyrrakProjectData::_instance->GetBuffID(_data.ID, _data.level);
        // The bonus is shown in ten-thousandths, rounded to a whole number: a Number of 0.05 shows
        // as 500.
        const long long bonus = buff ? std::llrint(static_cast<double>(buff->Number) * 10000) : 0;
        SetText(describe, GameText("Tyrrak", "text_" + id) + std::to_string(bonus));
    }
    const auto cost = CostAfter(*project, _data.level);
    const int64_t gold = PlayerDataManager::_instance ? PlayerDataManager::_instance->GoldCoin : 0;
    // Having exactly the price counts as affordable, in line with the check in OnButton.
    localtype = !cost ? 3 : gold < *cost ? 2 : 1;
    if (auto* bar = engine::componentOf<engine::Image>(sp_progress))
        bar->setFillAmount(levels > 0 ? static_cast<float>(_data.level) / static_cast<float>(levels) : 0);
    SetSprite(button, localtype == 1 ? bt_up : bt_max);
    if (cost) SetText(tx_gold, "G" + UIManagerData::UnitConversion(static_cast<float>(*cost)));
    if (localtype == 3) SetText(tx_button, UiText("max"));
    SetTextColor(tx_button, localtype == 1 ? kWhite : kRankGrey);
    SetInteractable(button, localtype == 1);
}

std::optional<int64_t> Tyrrak::NextCost() const {
    const TyrrakProjectDataStruct* project = Project(_data.ID);
    return project ? CostAfter(*project, _data.level) : std::nullopt;
}

void Tyrrak::OnButton() {
    PlayerDataManager* wallet = PlayerDataManager::_instance;
    TyrrakDataManage* ranks = TyrrakDataManage::_instance;
    const auto cost = NextCost();
    // The price and the gold are checked again at the press, because the gold may have changed
    // since the row was last filled.
    if (!wallet || !ranks || !cost || wallet->GoldCoin < *cost) return;
    wallet->ChangeGold(-*cost);
    ranks->UpProjectLevel(_data.ID);
    const auto levels = ranks->GetAllTyrrakData();
    // The level is read back from the manager, not counted up here, so the row follows what was
    // stored. If the project is not in the result, the row keeps its old level.
    if (const auto found = levels.find(_data.ID); found != levels.end()) _data.level = found->second;
    SetData();
    if (DPSManager::_instance) DPSManager::_instance->UpdateAirDps();
    PlayState(gameObject().handle(), "UpdateEffect", 0);
    MusicManager::PlaySound("音乐音效/音效/升级");
}

/*
 * Fills the main scene's text widgets and two pictures from the text table's "UI" section, and
 * publishes the component through a static pointer. created() sets that pointer and the destructor
 * clears it. started() walks kPopupTexts, whose member pointers let one loop reach the widgets of
 * many different fields, and then sets the sprites of the two victory pictures. Handles are only
 * read here, and a text widget left empty is passed over.
 */
#include "ui/UIScene.h"

#include "data/ReadTextConfig.h"
#include "engine/widgets/Image.h"
#include "ui/Widgets.h"

UIScene* UIScene::_instence = nullptr;

// A row ties a handle member to its lookup key; the middle string repeats the member's name and
// started() does not read it. Ids reach GetText exactly as spelled, so "comfirm", shared by nine
// rows, has to match the table's key. The size must equal the row count: a shorter list would
// still compile and leave null member pointers for started() to dereference.
const std::array<UIScene::PopupText, 41> UIScene::kPopupTexts = {{
    {&UIScene::tx_doublemoney, "tx_doublemoney", "pop_doublegold_name"},
    {&UIScene::tx_double_explain, "tx_double_explain", "pop_doublegold_describe"},
    {&UIScene::tx_triplemoney, "tx_triplemoney", "pop_triplegold_name"},
    {&UIScene::tx_triple_explain, "tx_triple_explain", "pop_triplegold_describe"},
    {&UIScene::tx_gold_name, "tx_gold_name", "pop_gold_name"},
    {&UIScene::tx_gold_explain, "tx_gold_explain", "pop_gold_describe"},
    {&UIScene::tx_gold_double, "tx_gold_double", "double"},
    {&UIScene::tx_diamond_name, "tx_diamond_name", "pop_diamond_name"},
    {&UIScene::tx_diamond_explain, "tx_diamond_explain", "pop_diamond_describe"},
    {&UIScene::tx_diamond_discarded, "tx_diamond_discarded", "pop_diamond_discarded"},
    {&UIScene::tx_diamond_open, "tx_diamond_open", "pop_diamond_open"},
    {&UIScene::tx_missile_name, "tx_missile_name", "pop_missile_name"},
    {&UIScene::tx_missile_card, "tx_missile_card", "pop_missile_nocards"},
    {&UIScene::tx_missile_time, "tx_missile_time", "pop_missile_describe"},
    {&UIScene::tx_missile_up, "tx_missile_up", "pop_missile_upgrade"},
    {&UIScene::tx_missiles_name, "tx_missiles_name", "pop_missilebox_name"},
    {&UIScene::tx_missiles_getcard, "tx_missiles_getcard", "pop_missilebox_describe"},
    {&UIScene::tx_missiles_time, "tx_missiles_time", "pop_missilebox_describe1"},
    {&UIScene::tx_missiles_adopen, "tx_missiles_adopen", "pop_missilebox_opennow"},
    {&UIScene::tx_missiles_free, "tx_missiles_free", "pop_missilebox_freeopen"},
    {&UIScene::tx_help_name, "tx_help_name", "pop_explain"},
    {&UIScene::tx_help_explain, "tx_help_explain", "pop_explain_describle"},
    {&UIScene::tx_double_sure, "tx_double_sure", "comfirm"},
    {&UIScene::tx_triple_sure, "tx_triple_sure", "comfirm"},
    {&UIScene::tx_gold_sure1, "tx_gold_sure1", "comfirm"},
    {&UIScene::tx_gold_sure2, "tx_gold_sure2", "comfirm"},
    {&UIScene::tx_diamond_sure, "tx_diamond_sure", "comfirm"},
    {&UIScene::tx_missiles_sure, "tx_missiles_sure", "comfirm"},
    {&UIScene::tx_atlas_sure, "tx_atlas_sure", "comfirm"},
    {&UIScene::tx_star_sure, "tx_star_sure", "comfirm"},
    {&UIScene::tx_help_sure, "tx_help_sure", "comfirm"},
    {&UIScene::tx_occupy_title, "tx_occupy_title", "main_002"},
    {&UIScene::tx_occupy_next, "tx_occupy_next", "main_003"},
    {&UIScene::tx_event_title, "tx_event_title", "event_title"},
    {&UIScene::tx_event_tips, "tx_event_tips", "event_tips"},
    {&UIScene::tx_event_tip, "tx_event_tip", "event_tip"},
    {&UIScene::tx_event_butacc1, "tx_event_butacc1", "event_button1"},
    {&UIScene::tx_event_butacc2, "tx_event_butacc2", "event_button1"},
    {&UIScene::tx_event_butad, "tx_event_butad", "event_buttonAd"},
    {&UIScene::tx_event_butdic, "tx_event_butdic", "event_button3"},
    {&UIScene::tx_event_butsure, "tx_event_butsure", "event_button2"},
}};

UIScene::~UIScene() {
    // If another UIScene was created before this one is destroyed, the pointer already names the
    // newer one and has to survive.
    if (_instence == this) _instence = nullptr;
}

void UIScene::created() {
    _instence = this;
}

void UIScene::started() {
    const ReadTextConfig* texts = ReadTextConfig::_instance;
    // Without the table, texts and pictures alike keep what the scene gave them.
    if (!texts) return;
    for (const PopupText& entry : kPopupTexts) {
        if (!(this->*entry.widget).get()) continue;
        SetText(this->*entry.widget, texts->GetText("UI", entry.id));
    }
    // The victory pictures are language-dependent: their paths are texts.
    if (auto* flash = engine::componentOf<engine::Image>(FlashPunker))
        flash->sprite = texts->GetText("UI", "main_001");
    if (auto* success = engine::componentOf<engine::Image>(SuccessImage))
        success->sprite = texts->GetText("UI", "main_002");
}

// Points into this object instead of copying, so callers see the handles' current values but must
// not keep the pointers beyond the component's life.
std::array<const engine::ObjectHandle*, 7> UIScene::SkillBackgrounds() const {
    return {&bg_heavyBomb,        &bg_meteorShower, &bg_twoPolesSkill, &bg_weaponSkill,
            &bg_nuclearBombSkill, &bg_snapSkill,    &bg_superSkill};
}

#include "galaxy/Galaxy3D.h"

#include "battle/Player.h"
#include "data/PlanentDataMaganer.h"
#include "engine/GameObject.h"
#include "ui/MainWindow_UI.h"
#include "ui/UIManagerData.h"

Galaxy3D* Galaxy3D::_instance = nullptr;

Galaxy3D::~Galaxy3D() {
    if (_instance == this) _instance = nullptr;
}

void Galaxy3D::created() {
    _instance = this;
}

void Galaxy3D::ShowLayer(int galaxy, int planetID, bool pass) {
    openings.push_back({galaxy, planetID, pass});
    gameObject().setActive(true);
    if (MainWindow_UI* window = MainWindow_UI::_MainWindow_UI) {
        window->is_OpenOtherWindow = true;
        window->is_inMainLayer = false;
    }
}

void Galaxy3D::ConquerPlanet(int planetID) {
    if (!isShowing()) return;
    gameObject().setActive(false);
    if (MainWindow_UI* window = MainWindow_UI::_MainWindow_UI) {
        window->is_OpenOtherWindow = false;
        window->is_inMainLayer = true;
    }
    if (Player::instance && PlanentDataMaganer::_instance)
        Player::instance->StartGame(planetID, PlanentDataMaganer::_instance->last_planet_id);
    if (UIManagerData::Instence) UIManagerData::Instence->NextPlanet_An();
}

bool Galaxy3D::isShowing() const {
    return gameObject().activeSelf();
}

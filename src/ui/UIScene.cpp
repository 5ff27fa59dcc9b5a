#include "ui/UIScene.h"

UIScene* UIScene::_instence = nullptr;

UIScene::~UIScene() {
    if (_instence == this) _instence = nullptr;
}

void UIScene::created() {
    _instence = this;
}

#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

// The detail card of the card-opening screen: a card of high quality with its name, kind and description;
// closing it runs the screen's action.
class OpenBoxHighType : public engine::Component {
public:
    int type = 0;
    std::string key;
    int goodsType = 0;  // the quality, 3 and up
    std::function<void()> action;

    engine::ObjectHandle goodsTypeImg, lightImg, iconImg, atkTypeImg;  // Image
    std::vector<std::string> goodsTypeList, lightList;                 // sprites by quality - 3
    engine::ObjectHandle typeTxt, nameTxt, descTxt;                    // Text

    void ShowInfo(int type, std::string key, int quality, std::function<void()> action);
    // The close control: runs the action and hides the card.
    void OnClose();
};

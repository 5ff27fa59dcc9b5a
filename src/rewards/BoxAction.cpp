#include "rewards/BoxAction.h"

BoxAction* BoxAction::_instance = nullptr;

BoxAction::~BoxAction() {
    if (_instance == this) _instance = nullptr;
}

void BoxAction::created() {
    _instance = this;
}

void BoxAction::SetShow(bool show) {
    for (const auto* handle : {&toggleButton, &listObject})
        if (auto* object = handle->get()) object->setActive(show);
}

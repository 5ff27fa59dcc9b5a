#pragma once

#include <string>

#include "engine/core/Component.h"
#include "platform/UAdsManager.h"

// The road of a reward button: the wait overlay shows and a rewarded video of `placement` is asked for;
// the answer reaches `answer` only while `owner`'s object lives.
void AskRewardVideo(engine::Component& owner, const std::string& placement, UAdsManager::AdsCallback answer);
// The overlay's part of an answer: the failure notice on 2 (no video), hidden on 1 and 3. True when the
// video was watched.
bool ShowVideoAnswer(int code);

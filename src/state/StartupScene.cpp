/*
 * Builds the object graph the game starts with and gives the engine the builders of its two scenes
 * by name. Two root objects are marked to outlive the scene: one carries the platform services,
 * the other the save service, table readers, state managers and hub. The components find one
 * another through static instances rather than through links made here, so the sequence of the
 * addComponent calls is what keeps their loads in order. A third root object, without that mark,
 * carries the loading screen and its child widgets.
 */
#include "state/StartupScene.h"

#include "data/PlanentDataMaganer.h"
#include "data/ReadAchievementData.h"
#include "data/ReadAirshipData.h"
#include "data/ReadBuffData.h"
#include "data/ReadChestData.h"
#include "data/ReadCounselorData.h"
#include "data/ReadDFData.h"
#include "data/ReadEventActionData.h"
#include "data/ReadEventData.h"
#include "data/ReadGalaxyMapData.h"
#include "data/ReadSkillData.h"
#include "data/ReadTextConfig.h"
#include "data/ReadTyrrakData.h"
#include "data/ReadTyrrakProjectData.h"
#include "engine/core/Engine.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "platform/SDKFuc.h"
#include "state/EventActionDataManage.h"
#include "state/EventDataManage.h"
#include "state/FileHelper.h"
#include "state/GalaxyMapManage.h"
#include "state/LoadLogInRewardData.h"
#include "state/LoadPassedPlanetRecord.h"
#include "state/PlayerDataManager.h"
#include "state/ReadAchievementManage.h"
#include "state/ReadChestManage.h"
#include "state/ReadCounselorManage.h"
#include "state/ReadSkillManage.h"
#include "state/TyrrakDataManage.h"
#include "state/UnlockDFManager.h"
#include "state/WriteReadDJsonData.h"
#include "ui/Loading.h"
#include "ui/MainScene.h"

void BuildStartupScene(engine::Engine& engine) {
    // Nothing below keeps this reference: later code reaches the component through its static
    // instance, not through the object.
    engine::GameObject& services = engine.createObject("SDKFuc");
    services.dontDestroyOnLoad();
    services.addComponent<SDKFuc>();

    engine::GameObject& data = engine.createObject("PlayerDataManager");
    data.dontDestroyOnLoad();
    // Must stay ahead of the managers, because TyrrakDataManage, for one, uses
    // WriteReadDJsonData::_instance in started() without a null check.
    data.addComponent<WriteReadDJsonData>();
    data.addComponent<FileHelper>();

    data.addComponent<ReadBuffData>();
    data.addComponent<ReadSkillData>();
    data.addComponent<ReadCounselorData>();
    data.addComponent<ReadAirshipData>();
    data.addComponent<ReadTyrrakData>();
    data.addComponent<ReadTyrrakProjectData>();
    data.addComponent<ReadChestData>();
    data.addComponent<ReadEventActionData>();
    data.addComponent<ReadEventData>();
    data.addComponent<ReadGalaxyMapData>();

    data.addComponent<ReadTextConfig>();
    data.addComponent<ReadDFData>();
    data.addComponent<PlanentDataMaganer>();
    data.addComponent<ReadAchievementData>();
    data.addComponent<LoadLogInRewardData>();

    data.addComponent<LoadPassedPlanetRecord>();

    data.addComponent<ReadAchievementManage>();
    // Its load looks up the rank, project and modifier tables, so ReadTyrrakData,
    // ReadTyrrakProjectData and ReadBuffData have to be added above it.
    data.addComponent<TyrrakDataManage>();
    data.addComponent<UnlockDFManager>();
    data.addComponent<ReadSkillManage>();
    data.addComponent<ReadCounselorManage>();
    data.addComponent<ReadChestManage>();
    data.addComponent<EventActionDataManage>();
    data.addComponent<EventDataManage>();
    data.addComponent<GalaxyMapManage>();

    data.addComponent<PlayerDataManager>();

    // The loading screen, after the text table it reads.
    engine::GameObject& screen = engine.createObject("Loading");
    // The widget handles are filled in only after addComponent has returned, so code that runs
    // while Loading is being added can't use them yet.
    auto& loading = screen.addComponent<Loading>();
    engine::GameObject& bar = engine.createObject("schedule", &screen);
    bar.addComponent<engine::Image>().setFillAmount(0);
    loading.schedule = bar.handle();
    // Pairs a Loading field with the name of its object, so another text needs just one more pair
    // here.
    for (auto [field, name] :
         {std::pair{&Loading::loadtext, "loadtext"}, std::pair{&Loading::loadtext2, "loadtext2"}}) {
        engine::GameObject& text = engine.createObject(name, &screen);
        text.addComponent<engine::Text>();
        loading.*field = text.handle();
    }
}

void RegisterGameScenes(engine::Engine& engine) {
    // The functions are passed, not called, so no object is created during registration.
    engine.registerScene("StartScene", BuildStartupScene);
    engine.registerScene("MainScene", BuildMainScene);
}

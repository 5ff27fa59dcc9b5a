#include "battle/PlanetView.h"

void PlanetView::InitPlanet(int, int) {}
void PlanetView::ReloadPlanet(int, const StageDataStruct&) {}
void PlanetView::ChangeState() {}
void PlanetView::ReadyOverStage() {}
void PlanetView::OverStage() {}
void PlanetView::ReFullState() {}
void PlanetView::SetCurStage(Stage_Type stage) {
    CurStage = stage;
}
void PlanetView::ChangeMesh(int) {}
void PlanetView::NewGuide() {}
void PlanetView::AnimNextPlanet() {}
void PlanetView::FirstStageAnim() {}
void PlanetView::ConquestFailed() {}
void PlanetView::SetFailedCount(int count) {
    FailedCount = count;
}
void PlanetView::StopPlanetTimers() {}

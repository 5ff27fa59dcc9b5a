/*
 * Runs the start-up scene without a window for one tick in a scratch folder, then prints what the
 * readers left in DataLoadReport and derives the exit code from it.
 */
#include "state/DataCheck.h"

#include <filesystem>
#include <ostream>
#include <random>

#include "data/XmlTableFormat.h"
#include "engine/core/Log.h"
#include "state/StartupScene.h"

int RunDataCheck(engine::EngineSettings settings, std::ostream& out) {
    std::error_code ec;
    const auto scratch = std::filesystem::temp_directory_path() /
                         ("idleshooter-check-" + std::to_string(std::random_device{}()));
    settings.dataDir = scratch;
    settings.logToFile = false;
    settings.syncWrites = false;
    engine::Log::setEcho(engine::LogLevel::Error, false);
    // The report is shared, so entries from earlier loads would otherwise be printed and could
    // turn the result into a failure.
    DataLoadReport::Get().Clear();
    {
        // The inner scope destroys the engine before its data folder is deleted.
        engine::Engine engine(std::move(settings));
        BuildStartupScene(engine);
        engine.tick(engine::Engine::kHeadlessStep);  // the readers that load when they start
    }
    // With `ec` a failed deletion does not throw, and the result stays that of the tables.
    std::filesystem::remove_all(scratch, ec);

    for (const auto& entry : DataLoadReport::Get().Entries()) {
        if (entry.failure)
            out << *entry.failure << "\n";
        else
            out << entry.resource << ": " << entry.rows << " rows\n";
    }
    return DataLoadReport::Get().AnyFailure() ? 1 : 0;
}

// A save-file round trip as a state manager does it after every change: serialise a record list,
// encipher, write atomically, read, decipher, parse.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "state/SaveJson.h"
#include "state/WriteReadDJsonData.h"

namespace {

struct BenchRecord {
    std::string _key;
    int _level = 1;
    int _piece = 0;
    bool _isNew = false;
    std::string target_time = "2026-03-14 09:00:00";
};
SAVE_JSON_RECORD(BenchRecord, _key, _level, _piece, _isNew, target_time)

void SaveFileRoundTrip(benchmark::State& state) {
    const auto root =
        std::filesystem::temp_directory_path() / ("idleshooter-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "assets" / "Settings");
    std::ofstream(root / "assets" / "Settings" / "save.json")
        << R"({"saveKey":"0123456789abcdefghijklmnopqrstuv"})";
    {
        engine::EngineSettings settings;
        settings.dataDir = root / "data";
        settings.assetsDir = root / "assets";
        settings.syncWrites = state.range(0) != 0;
        settings.logToFile = false;
        engine::Engine game(std::move(settings));
        auto& service = game.createObject("SaveService").addComponent<WriteReadDJsonData>();

        std::vector<BenchRecord> records(50);
        for (int i = 0; i < 50; ++i)
            records[i] = {std::to_string(15001 + 50 * i), i % 7 + 1, i * 3, i % 2 == 0};
        for (auto _ : state) {
            if (!service.SaveRecord("DFJsonData.json", records)) state.SkipWithError("save failed");
            std::vector<BenchRecord> loaded;
            if (!service.LoadRecord("DFJsonData.json", loaded)) state.SkipWithError("load failed");
            benchmark::DoNotOptimize(loaded);
        }
        state.SetLabel(state.range(0) ? "fsync on" : "fsync off");
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(SaveFileRoundTrip)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();

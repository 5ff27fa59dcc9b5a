// Save files as the state managers use them: a save after a change (serialise, encipher, write
// atomically), a save whose content did not change, a round trip, and the load of a large record.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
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

// An engine over a fresh data folder with the save service; removed at the end.
class SaveBench {
public:
    explicit SaveBench(bool syncWrites)
        : root_(std::filesystem::temp_directory_path() /
                ("idleshooter-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root_ / "assets" / "Settings");
        std::ofstream(root_ / "assets" / "Settings" / "save.json")
            << R"({"saveKey":"0123456789abcdefghijklmnopqrstuv"})";
        engine::EngineSettings settings;
        settings.dataDir = root_ / "data";
        settings.assetsDir = root_ / "assets";
        settings.syncWrites = syncWrites;
        settings.logToFile = false;
        game_ = std::make_unique<engine::Engine>(std::move(settings));
        service_ = &game_->createObject("SaveService").addComponent<WriteReadDJsonData>();
    }
    ~SaveBench() {
        game_.reset();
        std::filesystem::remove_all(root_);
    }
    WriteReadDJsonData& service() { return *service_; }

private:
    std::filesystem::path root_;
    std::unique_ptr<engine::Engine> game_;
    WriteReadDJsonData* service_ = nullptr;
};

std::vector<BenchRecord> Collection() {
    std::vector<BenchRecord> records(50);
    for (int i = 0; i < 50; ++i) records[i] = {std::to_string(15001 + 50 * i), i % 7 + 1, i * 3, i % 2 == 0};
    return records;
}

const char* FsyncLabel(const benchmark::State& state) {
    return state.range(0) ? "fsync on" : "fsync off";
}

// Each save changes one value, so each is written.
void SaveFileWrite(benchmark::State& state) {
    SaveBench bench(state.range(0) != 0);
    auto records = Collection();
    for (auto _ : state) {
        ++records[0]._piece;
        if (!bench.service().SaveRecord("DFJsonData.json", records)) state.SkipWithError("save failed");
    }
    state.SetLabel(FsyncLabel(state));
}
BENCHMARK(SaveFileWrite)->Arg(0)->Arg(1);

// The same content again, as most autosaves are: nothing is written.
void SaveFileUnchanged(benchmark::State& state) {
    SaveBench bench(true);
    const auto records = Collection();
    for (auto _ : state)
        if (!bench.service().SaveRecord("DFJsonData.json", records)) state.SkipWithError("save failed");
}
BENCHMARK(SaveFileUnchanged);

void SaveFileRoundTrip(benchmark::State& state) {
    SaveBench bench(state.range(0) != 0);
    auto records = Collection();
    for (auto _ : state) {
        ++records[0]._piece;
        if (!bench.service().SaveRecord("DFJsonData.json", records)) state.SkipWithError("save failed");
        std::vector<BenchRecord> loaded;
        if (!bench.service().LoadRecord("DFJsonData.json", loaded)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded);
    }
    state.SetLabel(FsyncLabel(state));
}
BENCHMARK(SaveFileRoundTrip)->Arg(0)->Arg(1);

// A saved dictionary of n entries: the load grows with n, not with its square.
void LoadLargeRecord(benchmark::State& state) {
    SaveBench bench(false);
    std::map<int, int> saved;
    for (int i = 0; i < state.range(0); ++i) saved.emplace(i, i);
    if (!bench.service().SaveRecord("Large.json", saved)) state.SkipWithError("save failed");
    for (auto _ : state) {
        std::map<int, int> loaded;
        if (!bench.service().LoadRecord("Large.json", loaded)) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(loaded);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(LoadLargeRecord)->Arg(10000)->Arg(80000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();

// Feeds arbitrary bytes to the design-table reader as a table: the shared reading rules with every kind of
// read, the text table and the buff table. A bad table must fail its load, never crash.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/ReadBuffData.h"
#include "data/ReadTextConfig.h"
#include "data/XmlTableFormat.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

// One engine and its two table readers, shared by every input of the process. The reader pointers
// do not own: they point at components of an object the engine created.
struct Harness {
    std::filesystem::path root;
    std::unique_ptr<engine::Engine> engine;
    ReadTextConfig* texts = nullptr;
    ReadBuffData* buffs = nullptr;

    ~Harness() {
        // Members are destroyed only after this body, so without the reset the engine would still
        // be alive while its folder is removed.
        engine.reset();
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing out of the destructor.
        std::filesystem::remove_all(root, ec);
    }
};

Harness& harness() {
    static Harness h;
    // The engine pointer doubles as the mark that the set-up is done, so only the first call
    // builds anything.
    if (h.engine) return h;
    {
        Harness& made = h;
        made.root =
            std::filesystem::temp_directory_path() / ("idleshooter-fuzz-" + std::to_string(::getpid()));
        // An ofstream does not create folders, so writeTable needs this one to exist.
        std::filesystem::create_directories(made.root / "assets" / "Xml");
        engine::Log::setEcho(engine::LogLevel::Error, false);
        engine::EngineSettings settings;
        settings.dataDir = made.root / "data";
        settings.assetsDir = made.root / "assets";
        settings.logToFile = false;
        settings.syncWrites = false;
        made.engine = std::make_unique<engine::Engine>(std::move(settings));
        auto& object = made.engine->createObject("tables");
        made.texts = &object.addComponent<ReadTextConfig>();
        made.buffs = &object.addComponent<ReadBuffData>();
    }
    return h;
}

void writeTable(const std::string& name, const uint8_t* data, size_t size) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a reader opens it. Opening truncates, so a short input keeps no tail of a longer one.
    std::ofstream(harness().root / "assets" / "Xml" / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The results are dropped: what counts is that each kind of read runs over the row's text.
void readEveryKind(const XmlRow& row) {
    row.StrictInt("ID");
    row.StrictLong("HP");
    row.StrictFloat("CD");
    row.GetIntValue("Level");
    row.GetLongValue("Gold");
    row.GetFloatValue("speed");
    row.GetStringValue("Key");
    row.PairList("ChestID");
    row.IntList("NextIDs");
    row.RangePair("Number");
}

}  // namespace

// The same bytes go in turn through the shared reading rules, the text table and the buff table.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Harness& h = harness();
    DataLoadReport::Get().Clear();
    writeTable("fuzz.xml", data, size);
    LoadXmlTable("Xml/fuzz", "root", readEveryKind);

    writeTable("文本表.xml", data, size);
    // The reader outlives the input, so rows of the previous one are dropped before it loads
    // again.
    h.texts->TextTableDic.clear();
    h.texts->ReadTextConfigFile();

    writeTable("Buff表.xml", data, size);
    h.buffs->_data_list.clear();
    h.buffs->ReadBuffDataFile();
    // Looks each loaded row up by its own ID, repeated IDs included.
    for (const auto& row : h.buffs->_data_list) h.buffs->GetDataByID(row.ID);
    return 0;
}

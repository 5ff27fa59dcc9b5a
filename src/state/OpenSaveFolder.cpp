/*
 * Runs the start-up steps in a fixed order and returns the first problem's text, or the lock when
 * all have passed.
 */
#include "state/OpenSaveFolder.h"

#include "engine/files/DataFolder.h"
#include "engine/files/Resources.h"
#include "state/RSAEncryption.h"
#include "state/SaveKeyCheck.h"

std::variant<engine::DataFolderLock, std::string> OpenSaveFolder(const engine::EngineSettings& settings) {
    auto lock = engine::DataFolderLock::acquire(settings.dataDir);
    if (std::holds_alternative<std::string>(lock)) return lock;
    const engine::DataFolder folder(settings.dataDir, false);
    // Waits for the lock, because another program's write in progress could look like a leftover.
    folder.removeTemporaryFiles();
    if (!RSAEncryption::loadKey(engine::Resources(settings.assetsDir))) return RSAEncryption::keyProblem();
    // Needs the key that loadKey has just stored.
    if (auto problem = SaveKeyCheck::Verify(folder)) return *problem;
    return lock;
}

/*
 * Keeps a sign-in flag in memory and the best score of each leaderboard in a JSON file. Posting
 * and showing need a sign-in first and otherwise only log a warning. Both read the file afresh on
 * each call, so no scores are cached between calls.
 */
#include "platform/GameCenter.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

GameCenter::GPDelegate GameCenter::authenticatingCallback;

namespace {

// A file that does not exist gives an empty object silently. One that exists but holds no JSON
// object is moved aside first, so the next write does not replace its content.
nlohmann::json ReadBoards(const engine::DataFolder& folder) {
    nlohmann::json boards =
        nlohmann::json::parse(folder.read(GameCenter::kFileName).value_or(""), nullptr, false);
    if (boards.is_object()) return boards;
    if (folder.exists(GameCenter::kFileName)) {
        engine::Log::error(std::string(GameCenter::kFileName) + " is unreadable; kept aside");
        folder.keepAside(GameCenter::kFileName);
    }
    return nlohmann::json::object();
}

}  // namespace

GameCenter& GameCenter::instance() {
    static GameCenter center;
    return center;
}

void GameCenter::Init() {
    signedIn_ = false;
    engine::Log::info("GameCenter: the local game service is the active social platform");
}

void GameCenter::Authenticating(GPDelegate cb) {
    if (Authenticated()) return;
    authenticatingCallback = std::move(cb);
    // Set before the callback runs, so the callback can already post a score.
    signedIn_ = true;
    engine::Log::info(std::string("Authentication success : ") + kLocalUser);
    if (authenticatingCallback) authenticatingCallback(true, kLocalUser);
}

void GameCenter::PostScore(int scores, const std::string& lbid) {
    if (!Authenticated()) {
        engine::Log::warning("没有登录");
        return;
    }
    engine::DataFolder& folder = engine::Engine::current().dataFolder();
    nlohmann::json boards = ReadBoards(folder);
    const int64_t score = scores;
    // A board that is absent or not an integer counts as having no score. With 500 stored, 600 is
    // written, while 500 and 400 leave the file alone.
    const bool best =
        !boards.contains(lbid) || !boards[lbid].is_number_integer() || boards[lbid].get<int64_t>() < score;
    if (best) boards[lbid] = score;
    // A score that is not a new best skips the write and still logs "True"; "False" means that a
    // write failed.
    const bool success = !best || folder.write(kFileName, boards.dump());
    engine::Log::info(std::string("post score : ") + (success ? "True" : "False"));
}

void GameCenter::ShowLeaderboard(const std::string& lbid) const {
    if (!Authenticated()) {
        engine::Log::warning("没有登录");
        return;
    }
    const nlohmann::json boards = ReadBoards(engine::Engine::current().dataFolder());
    engine::Log::info("leaderboard " + lbid + " : " +
                      (boards.contains(lbid) ? boards[lbid].dump() : "no score"));
}

#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The leaderboard game service. The local service signs the player in at once and keeps each leaderboard's
// best score in "leaderboard.json" of the data folder.
class GameCenter {
public:
    using GPDelegate = std::function<void(bool success, const std::string& uname)>;

    static constexpr const char* kFileName = "leaderboard.json";
    static constexpr const char* kLocalUser = "local player";

    static GameCenter& instance();
    static GPDelegate authenticatingCallback;

    void Init();
    bool Authenticated() const { return signedIn_; }
    // Returns at once, without calling cb, when the player is already signed in.
    void Authenticating(GPDelegate cb);
    void SignOut() { signedIn_ = false; }
    void PostScore(int scores, const std::string& lbid);
    void ShowLeaderboard(const std::string& lbid) const;

private:
    bool signedIn_ = false;
};

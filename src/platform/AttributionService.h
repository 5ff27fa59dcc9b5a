#pragma once

#include <string>

// An attribution service: told of the installation once per run.
class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void start(const std::string& devKey, const std::string& appId, const std::string& androidId,
                       bool debug) = 0;
};

// The local service attributes every installation to no campaign; it only logs that it started.
class LocalAttribution final : public AttributionService {
public:
    void start(const std::string& devKey, const std::string& appId, const std::string& androidId,
               bool debug) override;
};

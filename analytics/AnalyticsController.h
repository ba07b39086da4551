// The game's one gateway to the analytics service. Created with its scene, it starts the
// analytics SDK; its static operations turn game facts into named events with integer
// properties, added in a fixed order. It keeps no game state of its own.
//
// Events go to the SDK's default instance whether or not the SDK has been started yet: the
// SDK keeps what is logged before its start (up to a bound; see LocalAnalytics) and writes it
// once started, so a level finished before a controller exists is not lost. "StartLevel" is
// the one event that needs a controller in the scene and is dropped without one.
//
// No operation reports a result or fails where the caller can see it.
#pragma once

#include <string>

#include "platform/core/Component.h"

class AnalyticsController : public Vorn::Platform::Component {
public:
    // The stored controller, else the first one in the loaded scene (possibly none). A
    // destroyed controller reads as none, so the next scene's is found afresh.
    static AnalyticsController* instance();

    // Turns the SDK's own logging on and writes the device id to the log at start-up.
    bool debug = false;
    // The analytics project key, a secret: handed to the SDK and never logged or stored.
    std::string apiKey;

    static void StartLevel(int idPack, int idLevel);
    static void WinLevel(int idPack, int idLevel, int time, int stars);
    static void FirstWinLevel(int idPack, int idLevel, int time, int stars, int attemps);
    static void LoseLevel(int idPack, int idLevel);
    static void FinishLastLevel(int idPack, int idLevel);
    static void ChangeControlType(int id);

    // Logs "session over". An operation for a control to call, not the engine's quit hook:
    // sessions are the SDK's own business.
    void onApplicationQuit();

protected:
    void Awake() override;
};

#pragma once

namespace engine {

// How component descriptions and statics reach the engine. Next to the class, in its source file:
//   DESCRIBE_COMPONENT(Door) { engine::describe<Door>("Door").FIELD(Door, isOpen).OP(Door, Open); }
//   RESET_STATICS(Wallet) { Wallet::coins = Wallet::startingCoins; }
// and one line each in the module's registration function (for example src/missions/MissionsModule.cpp),
// which main and the test main call explicitly:
//   REGISTER_COMPONENT(Door);
//   REGISTER_STATICS(Wallet);
// A description written but not listed is never run: its type stays unknown to scene files, and
// `citygame check` reports "unknown component type". A listed one that is not written fails to link.
// Statics a module sets when the program starts (hooks a lower layer calls into the module's code) are
// written next to what they reach as INSTALL_STATICS(Name) { ... } and listed with INSTALL_AT_REGISTRATION:
// they are set by the module's registration call itself, never by a static initialiser, and set again by
// every fresh start, so a test that changes one finds it as the program has it after the next reset.
// The state of a run that a relaunch of the game inside it keeps (the logs, the data directory and its
// settings store, the clocks, the random sequence, the screen) registers with REGISTER_RUN_STATE instead.
// describeAll() runs every registered description once. resetStatics() is the fresh start: every
// registered static back at its process-start value, as a new process has them; every test fixture and
// the runner call it, and nothing else. resetForRelaunch() resets all but the run's state.
class Registration {
public:
    static void addDescriber(void (*fn)());
    static void addStaticReset(void (*fn)(), bool keptOnRelaunch = false);
    // Runs fn now and registers it as a static reset.
    static void addStaticInstall(void (*fn)());
    // Runs the descriptions registered since the last call.
    static void describeAll();
    static void resetStatics();
    static void resetForRelaunch();
};

}  // namespace engine

#define CITYGAME_CONCAT_(a, b) a##b
#define CITYGAME_CONCAT(a, b) CITYGAME_CONCAT_(a, b)

#define DESCRIBE_COMPONENT(Name) void CITYGAME_CONCAT(describeComponent_, Name)()
#define RESET_STATICS(Name) void CITYGAME_CONCAT(resetStatics_, Name)()
#define INSTALL_STATICS(Name) void CITYGAME_CONCAT(installStatics_, Name)()

// Used inside a module's registration function, in the namespace the description was written in.
#define REGISTER_COMPONENT(Name)                                                          \
    do {                                                                                  \
        void CITYGAME_CONCAT(describeComponent_, Name)();                                 \
        ::engine::Registration::addDescriber(&CITYGAME_CONCAT(describeComponent_, Name)); \
    } while (false)
#define REGISTER_STATICS(Name)                                                         \
    do {                                                                               \
        void CITYGAME_CONCAT(resetStatics_, Name)();                                   \
        ::engine::Registration::addStaticReset(&CITYGAME_CONCAT(resetStatics_, Name)); \
    } while (false)
#define REGISTER_RUN_STATE(Name)                                                             \
    do {                                                                                     \
        void CITYGAME_CONCAT(resetStatics_, Name)();                                         \
        ::engine::Registration::addStaticReset(&CITYGAME_CONCAT(resetStatics_, Name), true); \
    } while (false)
#define INSTALL_AT_REGISTRATION(Name)                                                      \
    do {                                                                                   \
        void CITYGAME_CONCAT(installStatics_, Name)();                                     \
        ::engine::Registration::addStaticInstall(&CITYGAME_CONCAT(installStatics_, Name)); \
    } while (false)

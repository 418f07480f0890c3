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
// describeAll() runs every registered description once; resetStatics() returns every registered static
// to its process-start value, so tests and scenario runs start as a fresh process would.
class Registration {
public:
    static void addDescriber(void (*fn)());
    static void addStaticReset(void (*fn)());
    // Runs the descriptions registered since the last call.
    static void describeAll();
    static void resetStatics();
};

}  // namespace engine

#define CITYGAME_CONCAT_(a, b) a##b
#define CITYGAME_CONCAT(a, b) CITYGAME_CONCAT_(a, b)

#define DESCRIBE_COMPONENT(Name) void CITYGAME_CONCAT(describeComponent_, Name)()
#define RESET_STATICS(Name) void CITYGAME_CONCAT(resetStatics_, Name)()

// Used inside a module's registration function, in the namespace the description was written in.
#define REGISTER_COMPONENT(Name)                                                                          \
    do {                                                                                                  \
        void CITYGAME_CONCAT(describeComponent_, Name)();                                                 \
        ::engine::Registration::addDescriber(&CITYGAME_CONCAT(describeComponent_, Name));                 \
    } while (false)
#define REGISTER_STATICS(Name)                                                                            \
    do {                                                                                                  \
        void CITYGAME_CONCAT(resetStatics_, Name)();                                                      \
        ::engine::Registration::addStaticReset(&CITYGAME_CONCAT(resetStatics_, Name));                    \
    } while (false)

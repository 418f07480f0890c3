#pragma once
#include <functional>
#include <vector>

namespace engine {

// Registrations that live next to the class they describe and run once at start-up:
//   DESCRIBE_COMPONENT(Door) { engine::describe<Door>("Door").op("Open", &Door::Open); }
//   RESET_STATICS(Wallet) { Wallet::coins = 1000000; }
// describeAll() runs every description; resetStatics() returns every static of the game to its
// process-start value (tests and scenario runs start as a fresh process would).
class Registration {
public:
    static bool addDescriber(void (*fn)());
    static bool addStaticReset(void (*fn)());
    static void describeAll();
    static void resetStatics();
};

}  // namespace engine

#define CITYGAME_CONCAT_(a, b) a##b
#define CITYGAME_CONCAT(a, b) CITYGAME_CONCAT_(a, b)

#define DESCRIBE_COMPONENT(Type)                                                                          \
    static void CITYGAME_CONCAT(describe_, Type)();                                                       \
    [[maybe_unused]] static const bool CITYGAME_CONCAT(describedAtStart_, Type) =                         \
        ::engine::Registration::addDescriber(&CITYGAME_CONCAT(describe_, Type));                          \
    static void CITYGAME_CONCAT(describe_, Type)()

#define RESET_STATICS(Type)                                                                               \
    static void CITYGAME_CONCAT(resetStatics_, Type)();                                                   \
    [[maybe_unused]] static const bool CITYGAME_CONCAT(resetAtStart_, Type) =                             \
        ::engine::Registration::addStaticReset(&CITYGAME_CONCAT(resetStatics_, Type));                    \
    static void CITYGAME_CONCAT(resetStatics_, Type)()

#pragma once

// Describes the component types of the built-in demo scene (data/demo): DemoBeacon, DemoGate, DemoCounter.
// They live in the app and are registered with the game's modules (see GameRegistration.h).
void registerDemoComponents();

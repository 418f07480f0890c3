#pragma once

// Describes the component types of the built-in demo scene (data/demo): DemoBeacon, DemoGate, DemoCounter.
// They live in the app, so they are registered by call rather than at start-up.
void registerDemoComponents();

#pragma once
// Wallet is one of the shared records of the game kit's layer; include "hub/Wallet.h".
#include "hub/Wallet.h"

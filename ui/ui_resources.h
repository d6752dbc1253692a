#pragma once

// Registers the pictures compiled into this library; a static library's
// resources are not registered by themselves. Safe to call repeatedly.
void initUiResources();

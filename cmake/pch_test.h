// Precompiled for the test binaries.
#pragma once
#include "pch.h"

#include <gtest/gtest.h>

// Resource ids of Fenwold.exe, shared by the resource script and the code.
#pragma once

#define kBannerResource 101

#pragma once
// The build's policy and terms links and support mailbox (assets/config/misc/SupportLinks.json).
#include "data/config/RewardItemSO.h"

namespace SupportLinks {
// The loaded settings; empty texts when the asset is missing.
const SupportLinksSO& Get();
}  // namespace SupportLinks

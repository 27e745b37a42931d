#pragma once
// Everything game code needs of the platform-service stand-ins.
#include "engine/services/analytics_sdk.h"
#include "engine/services/base64.h"
#include "engine/services/consent_sdk.h"
#include "engine/services/native_permissions.h"
#include "engine/services/native_share.h"
#include "engine/services/rewarded_video_sdk.h"
#include "engine/services/service_callbacks.h"
#include "engine/services/service_settings.h"

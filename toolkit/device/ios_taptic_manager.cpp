/*
 * Passes feedback requests to the vibrator service held by AndroidVibrationManager, which admits
 * this class as a friend. The public calls go through private hooks that take plain integers, so
 * the enum values are what the service receives: Heavy goes out as 2.
 */
#include "toolkit/device/ios_taptic_manager.h"

#include "engine/platform/vibrator.h"
#include "toolkit/device/android_vibration_manager.h"

namespace toolkit {

void IosTapticManager::Notification(NotificationFeedback feedback) {
    _orrinTapticNotification(static_cast<int>(feedback));
}

void IosTapticManager::Impact(ImpactFeedback feedback) {
    _orrinTapticImpact(static_cast<int>(feedback));
}

void IosTapticManager::Selection() {
    _orrinTapticSelection();
}

bool IosTapticManager::IsSupport() {
    return _orrinTapticIsSupport();
}

void IosTapticManager::_orrinTapticNotification(int type) {
    // The service is asked for at each call and not kept, because the scene behind it may change.
    AndroidVibrationManager::vibrator().tapticNotification(type);
}

void IosTapticManager::_orrinTapticImpact(int style) {
    AndroidVibrationManager::vibrator().tapticImpact(style);
}

void IosTapticManager::_orrinTapticSelection() {
    AndroidVibrationManager::vibrator().tapticSelection();
}

bool IosTapticManager::_orrinTapticIsSupport() {
    return AndroidVibrationManager::vibrator().tapticIsSupport();
}

}  // namespace toolkit

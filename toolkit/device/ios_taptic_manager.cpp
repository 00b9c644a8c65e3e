#include "toolkit/device/ios_taptic_manager.h"

#include "engine/platform/vibrator.h"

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
    engine::vibrator().tapticNotification(type);
}

void IosTapticManager::_orrinTapticImpact(int style) {
    engine::vibrator().tapticImpact(style);
}

void IosTapticManager::_orrinTapticSelection() {
    engine::vibrator().tapticSelection();
}

bool IosTapticManager::_orrinTapticIsSupport() {
    return engine::vibrator().tapticIsSupport();
}

}  // namespace toolkit

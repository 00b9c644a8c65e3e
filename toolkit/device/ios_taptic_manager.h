#pragma once
// The iPhone's feedback generators: notification, impact and selection. They go to the
// platform's vibrator service (engine/platform/vibrator.h) through the native hooks below: the
// same back end as AndroidVibrationManager's.
namespace toolkit {

enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };
enum class NotificationFeedback { Success = 0, Warning = 1, Error = 2 };

class IosTapticManager {
public:
    static void Notification(NotificationFeedback feedback);
    static void Impact(ImpactFeedback feedback);
    static void Selection();
    static bool IsSupport();

private:
    static void _orrinTapticNotification(int type);
    static void _orrinTapticImpact(int style);
    static void _orrinTapticSelection();
    static bool _orrinTapticIsSupport();
};

}  // namespace toolkit

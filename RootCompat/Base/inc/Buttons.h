// ROOT's event codes, as canvases hand them to their pads and to the ProcessedEvent signal.
#ifndef ROOTCOMPAT_BUTTONS_H
#define ROOTCOMPAT_BUTTONS_H

enum EEventType {
    kNoEvent = 0,
    kButton1Down = 1,
    kButton2Down = 2,
    kButton3Down = 3,
    kKeyDown = 4,
    kWheelUp = 5,
    kWheelDown = 6,
    kButton1Shift = 7,
    kButton1ShiftMotion = 8,
    kButton1Up = 11,
    kButton2Up = 12,
    kButton3Up = 13,
    kKeyUp = 14,
    kButton1Motion = 21,
    kButton2Motion = 22,
    kButton3Motion = 23,
    kKeyPress = 24,
    kESC = 27,
    kButton1Locate = 41,
    kButton2Locate = 42,
    kButton3Locate = 43,
    kMouseMotion = 51,
    kMouseEnter = 52,
    kMouseLeave = 53,
    kButton1Double = 61,
    kButton2Double = 62,
    kButton3Double = 63
};

#endif // ROOTCOMPAT_BUTTONS_H

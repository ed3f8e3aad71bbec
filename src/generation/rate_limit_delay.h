#pragma once

#include <QString>
#include <QStringView>

// How long to wait before sending a rate-limited request again, from the 429 reply's headers.

// The delay when the headers name no usable one.
inline constexpr double kDefaultRetryDelaySeconds = 15.0;
// The longest pause the retry timer is armed for; a longer named delay is cut to this.
inline constexpr double kLongestRetryPauseSeconds = 3600.0;

// The decimal number a text begins with (digits, optionally a point and more digits), after
// leading white space; 0 when it begins with anything else (an HTTP date, say).
double ReadLeadingNumber(QStringView text);

// A duration such as "7.66s", "2m59.56s", "1h2m", "2ms" or "850us": number-and-unit pairs
// (h, m, s, ms, us or µs, ns; letter case ignored), added up, in seconds. A plain number is
// seconds. A text that fits neither form is read by ReadLeadingNumber.
double ReadDurationSeconds(QStringView text);

// The delay in seconds from the values of "retry-after" and "x-ratelimit-reset-tokens":
// a positive "retry-after" (a number of seconds) first, then a positive reset duration, else
// kDefaultRetryDelaySeconds. The result is always finite and above 0; it may be larger than
// the timer is ever armed for (see RetryTimerPeriodMs).
double DetermineRetryDelaySeconds(QStringView retryAfter, QStringView resetTokens);

// The timer period for a delay: the delay cut to kLongestRetryPauseSeconds, times 1000 in
// double arithmetic, truncated toward zero to whole milliseconds (7.6666 s gives 7666 ms, and
// 1.005 s, whose double lies just below 1.005, gives 1004 ms). A delay that is not finite or
// not above 0 counts as kDefaultRetryDelaySeconds.
int RetryTimerPeriodMs(double delaySeconds);

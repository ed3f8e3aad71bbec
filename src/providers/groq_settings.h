#pragma once

#include <QString>

// Where the Groq client's key and address come from: never the source code.
//
// Key: the environment variable GROQ_API_KEY when it is set and not empty, else the
// entry "Groq/APIKey" of the user settings (organization "Zerore Software",
// application "Zerore Zozado"), else empty. Returned exactly as stored, untrimmed.
//
// Base address: GROQ_BASE_URL, else "Groq/BaseURL", else DefaultGroqBaseURL, without
// trailing slashes. The client refuses to send to an address other than https (plain
// http only to a loopback host), so a bad setting ends each request as a failure.
inline constexpr char DefaultGroqBaseURL[] = "https://api.groq.com";

QString ReadGroqAPIKey();
QString ReadGroqBaseURL();

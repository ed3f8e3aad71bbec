#pragma once

class GroqAPI;
class GeminiAPI;

// The main window's design-time settings of its two clients, applied once right after
// each is created. Groq's key and base address come from ReadGroqAPIKey() and
// ReadGroqBaseURL() (providers/groq_settings.h); both clients verify TLS certificates
// and never follow redirects, which need no setting.
void ApplyGroqLayoutSettings(GroqAPI &client);
void ApplyGeminiLayoutSettings(GeminiAPI &client);

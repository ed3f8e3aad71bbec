/*
 * Resets a Groq or a Gemini client to fixed defaults, overwriting every field each function sets.
 * The Groq key and base URL come from the Groq settings readers, while the Gemini key is cleared
 * and its address is fixed.
 */
#include "providers/client_layout_settings.h"

#include "providers/gemini_api.h"
#include "providers/groq_api.h"
#include "providers/groq_settings.h"

void ApplyGroqLayoutSettings(GroqAPI &client)
{
    client.APIKey = ReadGroqAPIKey();
    client.Model = QStringLiteral("openai/gpt-oss-120b");
    // With an empty system message, the history rule in AddMessage never prepends one.
    client.SystemMessage.clear();
    client.Memory = false;
    client.MaxTokens = 1536;
    client.Temperature = 1.0;
    client.TopP = 1.0;
    client.max_context_tokens = 8192;
    client.ReasoningEffort = QStringLiteral("low");
    client.BaseURL = ReadGroqBaseURL();
}

void ApplyGeminiLayoutSettings(GeminiAPI &client)
{
    client.APIKey.clear();
    client.AuthHeaderName = QStringLiteral("X-goog-api-key");
    client.BaseURL = QStringLiteral("https://generativelanguage.googleapis.com/v1beta");
    client.LastFinishReason.clear();
    client.MaxTokens = 8192;
    client.max_context_tokens = 8192;
    client.Memory = false;
    client.Model = QStringLiteral("gemini-flash-latest");
    client.SystemMessage.clear();
    client.Temperature = 1.0;
    client.TopP = 1.0;
}

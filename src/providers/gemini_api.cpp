#include "providers/gemini_api.h"

GeminiAPI::GeminiAPI(QObject *parent) : QObject(parent) {}

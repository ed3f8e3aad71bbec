#include "providers/groq_api.h"

GroqAPI::GroqAPI(QObject *parent) : QObject(parent) {}

// Generation control: a run from a generate press to the shown song, with continuation
// requests, rate-limit retries and the status line. Everything runs on the GUI thread, inside
// a button press, a client event or the retry timer; each of those enters through
// RunGenerationStep so that no failure leaves the window locked.
#include "main_window/win_main.h"

#include "core/debug_log.h"
#include "core/text_layout_check.h"
#include "generation/answer_layout_check.h"
#include "generation/continuation_instruction.h"
#include "generation/generation_texts.h"
#include "generation/rate_limit_delay.h"
#include "generation/response_layout.h"
#include "providers/groq_api.h"
#include "ui/desktop_custom_button.h"
#include "ui/fixed_colors.h"
#include "ui/plain_text.h"
#include "ui/read_command_line.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <exception>

namespace {

const QColor kBlack(0x00, 0x00, 0x00);

// "Groq answer cannot be shown: it holds more than 200 emoji. Generation stopped."
QString AnswerNotShownStatus(const QString &provider, TextLayoutProblem problem)
{
    return provider + QStringLiteral(" answer cannot be shown: it holds ") + TextLayoutProblemText(problem) +
           QStringLiteral(". Generation stopped.");
}

QString TrimmedEnd(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

} // namespace

// ---- Run start, dispatch and status line ----

QString winMain::ActiveProviderTitle() const
{
    return QStringLiteral("Groq");
}

bool winMain::EnsureActiveProviderConfigured()
{
    if (Groq()->APIKey.trimmed().isEmpty()) {
        SetStatus(QStringLiteral("Missing Groq API key."));
        return false;
    }
    return true;
}

void winMain::btnGenerate_Pressed(DesktopCustomButton *)
{
    StartGenerationRun(QStringLiteral("Suno"), QStringLiteral("Generating zozado with Groq..."),
                       &winMain::BuildGroqPrompt);
}

void winMain::btnGenerateMiniMax_Pressed(DesktopCustomButton *)
{
    StartGenerationRun(QStringLiteral("MiniMax"), QStringLiteral("Generating MiniMax zozado with Groq..."),
                       &winMain::BuildMiniMaxPrompt);
}

void winMain::StartGenerationRun(const QString &format, const QString &status,
                                 QString (winMain::*buildPrompt)())
{
    RunGenerationStep("generate", [&] {
        if (!EnsureActiveProviderConfigured())
            return;
        // A retry left armed must never fire into this run.
        if (mRateLimitTimer)
            mRateLimitTimer->stop();
        // The builder reads the style area, and the structure sequence follows the format.
        ClearExampleStyleText();
        mActiveFormat = format;
        SetGenerationButtonsEnabled(false);
        SetStatus(status);
        SetAreaText(txtZozadoResults(), QString());
        mAccumulatedResponse.clear();
        mContinuationAttempts = 0;
        mRateLimitRetries = 0;
        Groq()->Memory = false;
        const QString prompt = (this->*buildPrompt)();
        DispatchActiveProviderRequest(prompt, false);
    });
}

void winMain::btnTagsOnly_Pressed(DesktopCustomButton *)
{
    RunGenerationStep("tags only", [this] {
        ClearExampleStyleText();
        SetGenerationButtonsEnabled(false);
        mActiveFormat = QStringLiteral("Suno");
        SetAreaText(txtZozadoResults(), BuildTagsOnlyTemplate());
        SetGenerationButtonsEnabled(true);
        SetStatus(QStringLiteral("Tags template generated."));
    });
}

void winMain::DispatchActiveProviderRequest(const QString &text, bool keepHistory)
{
    GroqAPI *client = Groq();
    client->Memory = keepHistory;
    client->AddMessage(QStringLiteral("user"), text);
    client->SendChatCompletionRequest();
}

void winMain::SetGenerationButtonsEnabled(bool enabled)
{
    if (enabled)
        ReadCommandLine::EnableAllControls(this);
    else
        ReadCommandLine::DisableAllControls(this);
}

bool winMain::GenerationInProgress() const
{
    return !btnGenerate()->isEnabled();
}

void winMain::ClearGeneratedZozado()
{
    mAccumulatedResponse.clear();
    SetAreaText(txtZozadoResults(), QString());
}

// ---- The handler boundary ----

void winMain::RunGenerationStep(const char *where, const std::function<void()> &step)
{
    QString failure;
    try {
        step();
        return;
    } catch (const std::exception &error) {
        failure = QString::fromLocal8Bit(error.what());
    } catch (...) {
        failure = QStringLiteral("unknown exception");
    }
    EndRunAfterUnexpectedFailure(where, failure);
}

void winMain::EndRunAfterUnexpectedFailure(const char *where, const QString &failure) noexcept
{
    try {
        DebugLog(QStringLiteral("Generation control (%1) failed: %2").arg(QLatin1String(where), failure));
        if (mRateLimitTimer)
            mRateLimitTimer->stop();
        ClearGeneratedZozado();
        Groq()->Memory = false;
        SetStatus(UnexpectedFailureStatus());
    } catch (...) {
        // Whatever failed above, the controls must come back on.
    }
    try {
        SetGenerationButtonsEnabled(true);
    } catch (...) {
    }
}

// ---- Reply handling ----

void winMain::Groq_ResponseReceived(GroqAPI *, const QString &kind, const QJsonValue &payload)
{
    RunGenerationStep("reply", [&] { HandleProviderResponse(QStringLiteral("Groq"), kind, payload); });
}

void winMain::HandleProviderResponse(const QString &provider, const QString &kind, const QJsonValue &payload)
{
    if (kind.compare(QLatin1String("chat.completion"), Qt::CaseInsensitive) != 0) {
        // No command asks for anything else; such a reply belongs to no run.
        if (kind.compare(QLatin1String("available.models"), Qt::CaseInsensitive) == 0)
            SetStatus(provider + QStringLiteral(" models loaded: ") +
                      QString::number(payload.toArray().size()));
        else
            SetStatus(provider + QStringLiteral(" response received."));
        SetGenerationButtonsEnabled(true);
        return;
    }

    // A chat reply's payload is the whole history, the newest reply last.
    const QString reply = LastAssistantContent(payload);
    if (mAccumulatedResponse.size() + reply.size() > kMaxAnswerLength) {
        GiveUpGeneration(AnswerTooLongStatus(provider), true);
        return;
    }

    const bool isContinuation = mContinuationAttempts > 0;
    QString chunk = SanitizeIncomingChunk(reply.trimmed(), isContinuation);

    if (chunk.trimmed().isEmpty()) {
        ContinueOrGiveUp(
            QStringLiteral("Received an empty continuation chunk. Requesting continuation again..."),
            QStringLiteral("Empty continuation chunk returned."),
            QStringLiteral("Possible incomplete response: Empty continuation chunk."), false);
        return;
    }

    if (isContinuation) {
        if (HasZozadoSectionStarted(mAccumulatedResponse) && ContinuationChunkReentersMetadata(chunk)) {
            ContinueOrGiveUp(
                QStringLiteral("Continuation re-entered metadata. Requesting another continuation..."),
                QStringLiteral("Continuation re-entered metadata instead of continuing zozado."),
                QStringLiteral("Possible incomplete response: Continuation re-entered metadata."), false);
            return;
        }
        if (ContinuationChunkRestartsZozado(chunk)) {
            const QString section = HasMeaningfulZozadoContent(mAccumulatedResponse)
                                        ? QString()
                                        : ExtractZozadoSection(chunk).trimmed();
            if (section.isEmpty()) {
                ContinueOrGiveUp(
                    QStringLiteral(
                        "Continuation restarted the zozado block. Requesting continuation again..."),
                    QStringLiteral("Continuation restarted the zozado block from the top."),
                    provider + QStringLiteral(" returned a restarted zozado block after retries."), false);
                return;
            }
            chunk = section;
        }
    }

    if (mAccumulatedResponse.trimmed().isEmpty())
        mAccumulatedResponse = chunk;
    else
        mAccumulatedResponse = TrimmedEnd(mAccumulatedResponse) + QStringLiteral("\n\n") + chunk;
    mAccumulatedResponse = NormalizeFormattedResponse(mAccumulatedResponse);
    // The whole answer as the results area would show it, with the metadata that goes into the
    // inputs with it, before anything goes in: an answer that the window could not lay out in time
    // ends the run, like one past the length limit.
    const QString answer = mAccumulatedResponse.trimmed();
    const TextLayoutCheck layout = CheckAnswerLayout(answer);
    if (!layout.fits()) {
        GiveUpGeneration(AnswerNotShownStatus(provider, layout.problem), true);
        return;
    }
    SetAreaText(txtZozadoResults(), answer);

    // Read back exactly: toPlainText() would turn the answer's no-break spaces and line
    // separators into blanks and line breaks before they reach the inputs.
    const QString shown = ExactPlainText(txtZozadoResults());
    const QString reason = DetectIncompleteResponse(shown);
    if (!reason.isEmpty()) {
        ContinueOrGiveUp(QStringLiteral("Response incomplete (") + reason +
                             QStringLiteral("). Requesting continuation..."),
                         reason, QStringLiteral("Possible incomplete response: ") + reason, true);
        return;
    }

    ApplyGeneratedMetadataToInputs(shown);
    SetStatus(provider + QStringLiteral(" zozado generated."));
    Groq()->Memory = false;
    mContinuationAttempts = 0;
    mRateLimitRetries = 0;
    SetGenerationButtonsEnabled(true);
}

void winMain::ContinueOrGiveUp(const QString &status, const QString &reason, const QString &giveUpStatus,
                               bool giveUpResetsRetries)
{
    if (mContinuationAttempts >= kMaxContinuationRequests) {
        GiveUpGeneration(giveUpStatus, giveUpResetsRetries);
        return;
    }
    ++mContinuationAttempts;
    SetStatus(status);
    RequestContinuation(reason);
}

void winMain::GiveUpGeneration(const QString &status, bool resetRateLimitRetries)
{
    ClearGeneratedZozado();
    SetStatus(status);
    Groq()->Memory = false;
    if (resetRateLimitRetries)
        mRateLimitRetries = 0;
    SetGenerationButtonsEnabled(true);
}

// ---- Continuation request ----

void winMain::RequestContinuation(const QString &reason)
{
    DispatchActiveProviderRequest(
        ::BuildContinuationInstruction(mAccumulatedResponse, reason, mStructureSequence), true);
}

// ---- Copying generated metadata into the inputs ----

void winMain::ApplyGeneratedMetadataToInputs(const QString &response)
{
    // Every value is read, in one pass over the block, before the first control is written.
    const auto values = CopiedMetadataValues(response);

    // The tempo and verse fields filter what is written into them through their own handlers.
    QLineEdit *fields[] = {txtSongName(), txtGenre(), txtAtmosphere(),
                           txtMood(),     txtTempo(), txtVerseCount()};
    for (size_t i = 0; i < std::size(fields); ++i) {
        if (values[i])
            fields[i]->setText(*values[i]);
    }
    if (values[6]) {
        QPlainTextEdit *style = txtStyle();
        SetAreaText(style, *values[6]);
        SetFixedTextColor(style, kBlack);
    }
    if (values[7])
        SetAreaText(txtTrackDescription(), *values[7]);
}

// ---- Provider errors and rate-limit retry ----

void winMain::Groq_ErrorReceived(GroqAPI *, const QString &, qint64 httpStatus, const QString &body)
{
    RunGenerationStep("error", [&] {
        HandleProviderError(QStringLiteral("Groq"), httpStatus, ::HideSecret(body, Groq()->APIKey));
    });
}

void winMain::HandleProviderError(const QString &provider, qint64 httpStatus, const QString &content)
{
    if (httpStatus == 429 && GenerationInProgress()) {
        if (mRateLimitRetries >= kMaxRateLimitRetries) {
            if (mRateLimitTimer)
                mRateLimitTimer->stop();
            ClearGeneratedZozado();
            SetStatus(provider + QStringLiteral(" request failed after repeated rate limits."));
            Groq()->Memory = false;
            mRateLimitRetries = 0;
            SetGenerationButtonsEnabled(true);
            return;
        }
        ++mRateLimitRetries;
        const double delay = DetermineGroqRetryDelaySeconds();
        // The status names the pause the timer is really armed for: a longer delay is cut to the
        // longest pause, and the period is counted in whole milliseconds.
        SetStatus(::RateLimitRetryText(provider, ::RetryTimerPeriodMs(delay) / 1000.0));
        ScheduleRateLimitRetry(delay, provider);
        return;
    }

    const QString text = ::ProviderFailureText(provider, httpStatus, content);
    ClearGeneratedZozado();
    SetStatus(text);
    SetGenerationButtonsEnabled(true);
}

double winMain::DetermineGroqRetryDelaySeconds() const
{
    // The headers of the 429 reply being delivered.
    const GroqAPI *client = Groq();
    return ::DetermineRetryDelaySeconds(client->ResponseHeader(QStringLiteral("retry-after")),
                                        client->ResponseHeader(QStringLiteral("x-ratelimit-reset-tokens")));
}

void winMain::ScheduleRateLimitRetry(double delaySeconds, const QString &provider)
{
    if (mRateLimitTimer) {
        mRateLimitTimer->stop();
    } else {
        // Made once and kept for the window's life; released with the window.
        auto *timer = new QTimer(this);
        timer->setSingleShot(true);
        // A coarse timer may fire up to 5% early: never retry before the pause the status named.
        timer->setTimerType(Qt::PreciseTimer);
        mRateLimitTimer = timer;
        connect(
            timer, &QTimer::timeout, this,
            [this, timer] { RunGenerationStep("retry", [&] { HandleRateLimitRetry(timer); }); },
            Qt::DirectConnection);
    }
    mRateLimitProvider = provider;
    mRateLimitTimer->setInterval(::RetryTimerPeriodMs(delaySeconds));
    mRateLimitTimer->start();
}

void winMain::HandleRateLimitRetry(QTimer *)
{
    if (mRateLimitTimer)
        mRateLimitTimer->stop();
    SetStatus(QStringLiteral("Retrying ") + mRateLimitProvider +
              QStringLiteral(" request after rate limit pause..."));
    // The history is unchanged: the same request goes out again.
    Groq()->SendChatCompletionRequest();
}

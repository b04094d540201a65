#include "RuraraZuvoda.Mixed/CallFrame.h"

#include "RuraraZuvoda.Mixed/CRodereRAD.h"
#include "RuraraZuvoda.Mixed/DezidaZUDE.h"
#include "outside/design_element_model/Framework.h"

#include <charconv>

namespace RuraraZuvoda::Mixed {

namespace {

using R = eExceptionReason;

// Element model code -> reason; index is the code.
constexpr R kReasonOfCode[50] = {
    R::eUnknownError,                        // 0
    R::eUnknownError,                        // 1
    R::eInvalidToothNumber,                  // 2
    R::eUnknownError,                        // 3
    R::eUnknownError,                        // 4
    R::eUnknownError,                        // 5
    R::eUnknownError,                        // 6
    R::eUnknownError,                        // 7
    R::eUnknownError,                        // 8
    R::eInvalidFramework,                    // 9
    R::eUnknownError,                        // 10
    R::eLargeFilePath,                       // 11
    R::eFileNotFoundInPath,                  // 12
    R::eUnknownError,                        // 13
    R::eUnknownError,                        // 14
    R::eSameFullWaxReInsert,                 // 15
    R::eInvalidFilePath,                     // 16
    R::eUnknownError,                        // 17
    R::ePonticsFolderMissing,                // 18
    R::eStitchingFailureMarginIntersect,     // 19
    R::eStitchingFailureModelsNotOverlaping, // 20
    R::eStitchingFailureModelPinProtruding,  // 21
    R::eUnknownError,                        // 22
    R::eUnknownError,                        // 23
    R::eMarginLineInvalid,                   // 24
    R::eUnknownError,                        // 25
    R::eCopGenFailureUnknown,                // 26
    R::eCopGenFailureWaxSplit,               // 27
    R::eWaxPontFailureNoSurface,             // 28
    R::eWaxPontFailureMultipleEdges,         // 29
    R::eWaxPontFailureUnknown,               // 30
    R::eDecimationFailure,                   // 31
    R::eInvalidFile,                         // 32
    R::eInvalidSituation,                    // 33
    R::eInvalidShrinkageFactor,              // 34
    R::eSegmentFailureAlgorithmFailed,       // 35
    R::ePartitionSetInvalid,                 // 36
    R::eInvalidCollarParameter,              // 37
    R::eToothNotPontic,                      // 38
    R::eToothNotCoping,                      // 39
    R::eToothNotAnatomical,                  // 40
    R::eNoAnatomicalPresent,                 // 41
    R::eInvalidAnatomicalSurfacePosition,    // 42
    R::eAnatomicalSurfaceNotOverBase,        // 43
    R::eImproperAnatomicalOrientation,       // 44
    R::eModelPinIllDefined,                  // 45
    R::eModelPinNotFoundInPath,              // 46
    R::eInvalidPinBaseLocaton,               // 47
    R::eOutdatedPonticFolder,                // 48
    R::eToDoFeature,                         // 49
};

// The facade of the current framework's kind: 0 and 1 the crown and bridge facade (made when
// there is none), 2 the ZUDE facade. Without a current framework, or of another kind, none.
struct Facades {
    std::shared_ptr<RodereRAD> dental;
    std::shared_ptr<DezidaZUDE> zude;
};

Facades CurrentFacade()
{
    Framework::IFramework* framework = Framework::IFramework::GetFramework();
    if (!framework)
        return {};
    switch (framework->GetFrameworkType().ToInt()) {
    case 0:
    case 1: return {RodereRAD::RodereRADInterface(), nullptr};
    case 2: return {nullptr, DezidaZUDE::DezidaZUDEInterface()};
    default: return {};
    }
}

template <class F>
[[noreturn]] void Convert(F&& raise)
{
    try {
        throw;
    } catch (const Framework::CXception& e) {
        const Framework::CXception copy(e);
        raise(GetDezidaException(copy.GetReason()));
        ReThrowException(&copy);
    } catch (const DezidaException& e) {
        raise(e.GetReason());
        throw;
    } catch (const std::exception& e) {
        // Copied first: the handlers may end the exception's life.
        std::string text = AllocString(e.what());
        raise(eExceptionReason::eUnknownError);
        throw DezidaException(eExceptionReason::eUnknownError, std::move(text));
    } catch (...) {
        raise(eExceptionReason::eUnknownError);
        throw DezidaException(eExceptionReason::eUnknownError);
    }
}

} // namespace

eExceptionReason GetDezidaException(Framework::eXception code)
{
    const int32_t i = code.ToInt();
    if (i < 0 || i >= 50)
        return eExceptionReason::eUnknownError;
    return kReasonOfCode[i];
}

void ReThrowException(const Framework::CXception* exp)
{
    Framework::CXception::NullPtrCheckException(exp);
    throw DezidaException(GetDezidaException(exp->GetReason()));
}

void PerformPreExceptionOperations(eExceptionReason reason)
{
    DenoteExceptionOccurance(reason);
    EndProgressBar();
}

void DenoteExceptionOccurance(eExceptionReason reason)
{
    const Facades f = CurrentFacade();
    if (f.dental)
        f.dental->m_CaptureExceptionOccurred(reason);
    else if (f.zude)
        f.zude->m_CaptureExceptionOccurred(reason);
}

void EndProgressBar()
{
    const Facades f = CurrentFacade();
    if (f.dental)
        f.dental->m_CaptureOperationEnded();
    else if (f.zude)
        f.zude->m_CaptureOperationEnded();
}

std::string AllocString(const char* text) { return text ? text : ""; }

void OnStartProgressBar(const Framework::eCurrentOperation& operation)
{
    const Facades f = CurrentFacade();
    if (auto* dental = dynamic_cast<CRodereRAD*>(f.dental.get()))
        dental->FireOnOperatonStarted(GetCorrespondingMessage(operation));
    else if (f.zude)
        f.zude->FireOnOperatonStarted(GetCorrespondingMessage(operation));
}

void OnEndProgressBar()
{
    const Facades f = CurrentFacade();
    if (auto* dental = dynamic_cast<CRodereRAD*>(f.dental.get()))
        dental->FireOnOperatonEnded();
    else if (f.zude)
        f.zude->FireOnOperatonEnded();
}

Model::eOperationInProgress GetCorrespondingMessage(const Framework::eCurrentOperation& operation)
{
    const int32_t code = operation.ToInt();
    if (code >= 0 && code <= 13)
        return Model::eOperationInProgress(code);
    if (code == 14)
        return Model::eOperationInProgress(16);
    return Model::eOperationInProgress(0);
}

void ConvertCurrentFailure() { Convert(PerformPreExceptionOperations); }

void ConvertCurrentFailureSilently()
{
    Convert([](eExceptionReason) {});
}

std::string TextOf(int32_t v) { return std::to_string(v); }
std::string TextOf(uint32_t v) { return std::to_string(v); }
std::string TextOf(bool v) { return v ? "True" : "False"; }

std::string TextOf(float v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

} // namespace RuraraZuvoda::Mixed

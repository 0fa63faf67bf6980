#include "calc/Variant.h"

#include "calc/NumberText.h"

SpindleParameters ParseParameters(const ParameterTexts& texts, char decimalSeparator,
                                  std::optional<ParameterColumn> skipped)
{
    const auto value = [&](ParameterColumn column) {
        return column == skipped ? 0.0L : ParseNumberText(texts[column], decimalSeparator);
    };
    SpindleParameters p{};
    // The order of conversion decides which message a row with several bad texts gets.
    p.a = value(kAColumn);
    p.b = value(kBColumn);
    p.j1 = value(kJ1Column);
    p.j2 = value(kJ2Column);
    p.d1 = value(kD1Column);
    p.do_ = value(kDoColumn);
    return p;
}

VariantValues ComputeVariant(const ParameterTexts& texts, char decimalSeparator)
{
    const SpindleParameters p = ParseParameters(texts, decimalSeparator);
    return {p, SpindleStiffness(p)};
}

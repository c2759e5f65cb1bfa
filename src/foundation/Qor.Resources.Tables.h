// The shape shared by the four text tables: rows keyed by language and identifier, an English
// fallback and a handler that sees every lookup.
#pragma once

#include "Qor.Classes.h"
#include "Qor.Globals.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

// One row of a text table. Rows live in static data; the table's dictionary refers to them.
template <typename TId> struct TQorTextRow {
    TQorLanguage Language;
    TId Id;
    std::u16string_view Text;
};

template <typename TId> class TQorTextTable : public TQorBaseClass {
public:
    // Sender is the table, Language the language asked for, Value the text found so far.
    using TGetNameEvent =
        std::function<void(TObject* Sender, TQorLanguage Language, TId Id, QString& Value)>;

    // The text for Id in Language: the row of that language, else the English row, then
    // whatever OnGetName leaves in it. Called for every lookup, whether a row was found or not.
    //   GetName(elGerman, ectErrorMsg) == "Error!"   (no German row: English)
    QString GetName(TQorLanguage Language, TId Id)
    {
        QString Value = Find(Language, Id);
        if (Language != elEnglishInt && Value.isEmpty())
            Value = Find(elEnglishInt, Id);
        if (FOnGetName)
            FOnGetName(this, Language, Id, Value);
        return Value;
    }

    // The same in DefaultLanguage.
    QString GetName(TId Id) { return GetName(DefaultLanguage, Id); }

    const TGetNameEvent& OnGetName() const { return FOnGetName; }
    void SetOnGetName(TGetNameEvent Value) { FOnGetName = std::move(Value); }

    static constexpr std::int32_t KeyOf(TQorLanguage Language, TId Id)
    {
        return static_cast<std::int32_t>(Language) * 1000 + static_cast<std::int32_t>(Id);
    }

protected:
    // Adds every row; a later row with the same key replaces an earlier one.
    explicit TQorTextTable(std::span<const TQorTextRow<TId>> Rows)
    {
        FStrings.reserve(static_cast<qsizetype>(Rows.size()));
        for (const TQorTextRow<TId>& Row : Rows)
            FStrings.insert(KeyOf(Row.Language, Row.Id),
                            QString::fromRawData(reinterpret_cast<const QChar*>(Row.Text.data()),
                                                 static_cast<qsizetype>(Row.Text.size())));
    }

private:
    QString Find(TQorLanguage Language, TId Id) const
    {
        return FStrings.value(KeyOf(Language, Id));
    }

    QHash<std::int32_t, QString> FStrings;
    TGetNameEvent FOnGetName;
};

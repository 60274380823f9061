#pragma once

#include "host/db/sql/column_type.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace ostrel {

// The definition of one column, as the schema writes it.
class ColumnSpec {
public:
    ColumnSpec(std::string name, ColumnKind kind, bool nullable);

    [[nodiscard]] const std::string& name() const { return m_name; }
    // The row field and JSON key: the SQL name in lower camel case (created_at: createdAt).
    [[nodiscard]] const QString& field() const { return m_field; }
    [[nodiscard]] ColumnKind kind() const { return m_kind; }
    [[nodiscard]] const char* sqlType() const;
    [[nodiscard]] bool nullable() const { return m_nullable; }
    [[nodiscard]] const std::optional<std::string>& defaultLiteral() const { return m_default; }
    [[nodiscard]] const std::string& constraint() const { return m_constraint; }
    [[nodiscard]] bool autoIncrement() const { return m_autoIncrement; }

    // Not nullable, no SQL default and not the auto-increment key.
    [[nodiscard]] bool requiredOnInsert() const;
    // Converted and enum columns are left to SQLite's NOT NULL.
    [[nodiscard]] bool checkedOnWrite() const;
    // "name" TYPE NULL|NOT NULL [DEFAULT literal] [constraint]
    [[nodiscard]] std::string definition() const;

    void setDefault(std::string literal) { m_default = std::move(literal); }
    // Appended after any constraint the column already has (a boolean's CHECK stays).
    void addConstraint(const std::string& text) { m_constraint += (m_constraint.empty() ? "" : " ") + text; }
    void setAutoIncrementKey();

private:
    std::string m_name;
    QString m_field;
    ColumnKind m_kind;
    bool m_nullable;
    std::optional<std::string> m_default;
    std::string m_constraint;
    bool m_autoIncrement = false;
};

// A column bound to its field in the row record `Row`.
template <typename Row>
class Column {
public:
    explicit Column(ColumnSpec spec) : m_spec(std::move(spec)) {}
    virtual ~Column() = default;
    Column(const Column&) = delete;
    Column& operator=(const Column&) = delete;

    [[nodiscard]] const ColumnSpec& spec() const { return m_spec; }

    [[nodiscard]] virtual SqlValue value(const Row& row) const = 0;
    // Reads the field from a result position (-1: the result lacks the column, read as NULL).
    virtual void read(const ResultRow& result, int position, Row& row) const = 0;
    [[nodiscard]] virtual Json json(const Row& row) const = 0;
    [[nodiscard]] virtual bool equal(const Row& a, const Row& b) const = 0;

    // The field in a text form: a text or name as it is, anything else as its JSON.
    [[nodiscard]] QString text(const Row& row) const
    {
        const Json j = json(row);
        return j.is_string() ? fromUtf8(j.get_ref<const std::string&>()) : fromUtf8(dumpJson(j));
    }
    // Agrees with `equal`: JSON objects are hashed with their members sorted, as texts in
    // several languages are equal whatever the order of their languages.
    [[nodiscard]] std::size_t hash(const Row& row) const
    {
        return std::hash<std::string>{}(nlohmann::json(json(row)).dump());
    }

private:
    ColumnSpec m_spec;
};

template <typename T>
struct NullableOf {
    using type = T;
    static constexpr bool value = false;
};
template <typename T>
struct NullableOf<std::optional<T>> {
    using type = T;
    static constexpr bool value = true;
};

// Whether `==` can compare two values; records without value equality are compared by their
// JSON forms instead.
template <typename T>
constexpr bool kHasEquality = std::equality_comparable<T>;
template <typename T>
constexpr bool kHasEquality<std::vector<T>> = std::equality_comparable<T>;

template <typename Row, typename T>
class MemberColumn final : public Column<Row> {
    using Plain = typename NullableOf<T>::type;
    using Type = ColumnType<Plain>;
    static constexpr bool kNullable = NullableOf<T>::value;

public:
    MemberColumn(ColumnSpec spec, T Row::*member) : Column<Row>(std::move(spec)), m_member(member) {}

    [[nodiscard]] T Row::*member() const { return m_member; }

    [[nodiscard]] SqlValue value(const Row& row) const override
    {
        const T& v = row.*m_member;
        if constexpr (kNullable)
            return v ? Type::value(*v) : SqlValue(nullptr);
        else
            return Type::value(v);
    }

    void read(const ResultRow& result, int position, Row& row) const override
    {
        if (result.isNull(position)) {
            if constexpr (kNullable)
                row.*m_member = std::nullopt;
            else
                throw RowReadError("NULL in the column " + this->spec().name() + ", which cannot be null");
        } else {
            row.*m_member = Type::read(result, position);
        }
    }

    [[nodiscard]] Json json(const Row& row) const override
    {
        const T& v = row.*m_member;
        if constexpr (kNullable)
            return v ? Type::json(*v) : Json(nullptr);
        else
            return Type::json(v);
    }

    [[nodiscard]] bool equal(const Row& a, const Row& b) const override
    {
        if constexpr (kHasEquality<Plain>)
            return a.*m_member == b.*m_member;
        else
            return json(a) == json(b);
    }

private:
    T Row::*m_member;
};

// One column of a table description: the SQL name, the field it binds, and its default
// and constraint. The kind and nullability follow from the field's type.
template <typename Row, typename T>
class ColumnBuilder {
    using Plain = typename NullableOf<T>::type;

public:
    ColumnBuilder(std::string name, T Row::*member)
        : m_spec(std::move(name), ColumnType<Plain>::kind, NullableOf<T>::value), m_member(member)
    {
        if constexpr (std::is_same_v<Plain, bool>)
            m_spec.addConstraint("CHECK (" + quoteName(m_spec.name()) + " IN (0, 1))");
    }

    // An SQL DEFAULT clause: SQLite fills it in; the writing code never does.
    [[nodiscard]] ColumnBuilder defaultsTo(const Plain& value) &&
    {
        m_spec.setDefault(sqlLiteral(ColumnType<Plain>::value(value)));
        return std::move(*this);
    }
    // Appended to the definition as it stands ("REFERENCES visits (id)").
    [[nodiscard]] ColumnBuilder constraint(std::string text) &&
    {
        m_spec.addConstraint(text);
        return std::move(*this);
    }
    [[nodiscard]] ColumnBuilder autoIncrementKey() &&
    {
        m_spec.setAutoIncrementKey();
        return std::move(*this);
    }

    [[nodiscard]] std::shared_ptr<const Column<Row>> build() && { return std::make_shared<const MemberColumn<Row, T>>(std::move(m_spec), m_member); }

private:
    ColumnSpec m_spec;
    T Row::*m_member;
};

template <typename Row, typename T>
[[nodiscard]] ColumnBuilder<Row, T> column(std::string name, T Row::*member)
{
    return ColumnBuilder<Row, T>(std::move(name), member);
}

// The integer key "id" that SQLite assigns.
template <typename Row>
[[nodiscard]] ColumnBuilder<Row, std::int64_t> autoIdColumn(std::int64_t Row::*member)
{
    return column("id", member).autoIncrementKey();
}

} // namespace ostrel

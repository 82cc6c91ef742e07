/*
 * Loads small skin documents into a model and checks the objects, links and messages that come of
 * them. The factory builds an object only when something asks for it, such as a link, a formula or
 * a persistent mark, which is why many elements here carry persistent='true'. Links and formulas
 * may stand before the objects they name, because they connect once the whole document is read.
 * Problems are collected as text, with E before an error and W before a warning, and a failed load
 * adds a line on the fatal error.
 */
#include "Tests/Skin/ModelFixture.h"
#include "Tests/Support/EventCounter.h"
#include "Vireo/SkinEngine/Model/Lookups.h"
#include "Vireo/SkinEngine/Model/SkinBudget.h"

#include <gtest/gtest.h>

namespace Vireo::SkinEngine {
namespace {

using namespace DataModel::Objects;

TEST(ModelFactory, BuildsOnlyWhatIsAskedForUnlessItPreParsedItself)
{
    const char* const document = "<PARAM id='lonely'/><PARAM id='kept' persistent='true'/>";
    SModelDocument alone;
    EXPECT_TRUE(alone.Load(document));
    // Nothing in the document refers to lonely, so it is not built, and Load still succeeds. With
    // true as the second argument, as below, the same document gives it too.
    EXPECT_FALSE(alone.Find<IParam>("lonely"));
    EXPECT_TRUE(alone.Find<IParam>("kept"));

    SModelDocument both;
    EXPECT_TRUE(both.Load(document, true));
    EXPECT_TRUE(both.Find<IParam>("lonely"));
}

TEST(ModelFactory, ParametersTakeTheirDescriptors)
{
    SModelDocument document;
    // exposed='true' keeps the curve in the model as persistent='true' keeps the others, since
    // nothing refers to any of the five.
    ASSERT_TRUE(document.Load(
        "<PARAM id='band' type='integer' min='-12' max='12' default='3' unit='dB' name='Band' persistent='true'/>"
        "<PARAM id='flag' type='boolean' max='5' persistent='true'/>"
        "<PARAM id='shape' type='enumeration' min='1' max='4' enum_values='a;b;c' persistent='true'/>"
        "<STRING id='title' default='Tessel' persistent='true'/>"
        "<CURVE id='eq' y_default='2' exposed='true'/>"));
    const IParam& band = document.Param("band");
    EXPECT_EQ(band.GetInfo().GetType(), kIntegerParam);
    EXPECT_EQ(band.GetInfo().GetMin(), -12);
    EXPECT_EQ(band.GetValue(), 3);
    EXPECT_STREQ(band.GetInfo().GetUnit(), "dB");
    // The type does not narrow the range: a boolean keeps the max of 5 that it was given.
    EXPECT_EQ(document.Param("flag").GetInfo().GetMax(), 5);

    const IParam& shape = document.Param("shape");
    // The list decides over max: three values from min = 1 on end at 3, not 4, and 2 is the second
    // of them, b. The mismatch is only a warning.
    EXPECT_EQ(shape.GetInfo().GetMax(), 3);
    EXPECT_EQ(shape.GetInfo().GetValueToText().ValueToText(2), "b");
    EXPECT_EQ(document.GetProblems(),
              "W the number of values in the enumeration list is different from specified min/max range\n");
    // The list of an enumeration is an object of its own, a string under the parameter's id with
    // .enum_values behind it.
    EXPECT_TRUE(document.Find<IString>("shape.enum_values"));
    EXPECT_STREQ(document.Find<IString>("title")->GetValue(), "Tessel");
    EXPECT_EQ(document.Find<ICurve>("eq")->GetValue().Evaluate(7), 2);
}

TEST(ModelFactory, ElementsReportWhatIsMissing)
{
    // Each element lacks something it cannot do without or has it in a form that is refused, such
    // as a count of 20000 where 10000 items are the most.
    const std::pair<const char*, const char*> cases[] = {
        {"<PARAM/>", "E Cannot create parameter, id field is empty.\n"},
        {"<STRING id=''/>", "E Cannot create string, id field is empty.\n"},
        // The pre-parse already refuses it, before anything is built.
        {"<FORMULA_PARAM id='f' formula='1 +'/>",
         "E 'f': Cannot create param, invalid formula. A value is missing at the end.\n"},
        {"<FORMULA_SURFACE id='f'/>", "E 'f': Cannot create surface, invalid formula. It is missing.\n"},
        {"<FORMULA_CURVE formula='x'/>", "E Cannot create curve, id field is empty.\n"},
        {"<PARAM_LINK from='a'/>", "E PARAM_LINK: invalid link, missing to attribute.\n"},
        {"<PARAM_CONNECTION id2='a'/>", "E PARAM_CONNECTION: invalid connection, missing id1 attribute.\n"},
        {"<PARAM_ANIMATOR id='a'/>", "E Cannot create parameter animator, id field is empty.\n"},
        {"<CURVE_FROM_PARAM_OVER_TIME param_id='p'/>", "E Cannot create curve, id field is empty.\n"},
        {"<SURFACE_FROM_CURVE_OVER_TIME curve_id='c'/>", "E Cannot create surface, id field is empty.\n"},
        {"<COLLECTION count='2'/>", "E Cannot create collection, id field is empty.\n"},
        {"<FOREACH id='f'/>", "E Cannot create \"foreach\" collection, collection_id field is empty.\n"},
        {"<COLLECTION id='c' count='20000'/>", "E c: a collection cannot hold more than 10000 items.\n"},
    };
    for (const auto& [content, problem] : cases) {
        SModelDocument document;
        EXPECT_FALSE(document.Load(content));
        const std::string problems = document.GetProblems();
        // Only the first line is compared, since further messages follow it. Without a line break
        // npos + 1 wraps to 0, which leaves an empty text and so a failed comparison.
        EXPECT_EQ(problems.substr(0, problems.find('\n') + 1), problem) << content;
        EXPECT_NE(problems.find("E Fatal error: model parsing failed"), std::string::npos) << content;
    }
}

TEST(ModelFactory, AFormulaPastALimitIsRefusedWithItsIdAndTheLimit)
{
    const std::string nested = std::string(101, '(') + "1" + std::string(101, ')');
    // Long enough to be shortened in the message: the first 117 characters and three dots make
    // 120.
    const std::string id(200, 'g');
    // Blanks count towards the length, so 1 and 65536 spaces are 65537 characters, one too many.
    // The links have no id, so their two ends stand in its place in the message.
    const std::pair<std::string, std::string> cases[] = {
        {"<FORMULA_PARAM id='gain' formula='" + nested + "'/>",
         "E 'gain': Cannot create param, invalid formula. It nests more than 100 parentheses.\n"},
        {"<FORMULA_CURVE id='" + id + "' formula='1" + std::string(65536, ' ') + "'/>",
         "E '" + id.substr(0, 117) +
             "...': Cannot create curve, invalid formula. It is longer than 65536 characters.\n"},
        {"<PARAM_LINK from='a' to='b' formula='" + nested + "'/><PARAM id='a'/><PARAM id='b'/>",
         "E 'a' to 'b': Cannot create curve for link, invalid formula. It nests more than 100 parentheses.\n"},
        {"<PARAM_LINK from='a' to='b' formula='x +'/><PARAM id='a'/><PARAM id='b'/>",
         "E 'a' to 'b': Cannot create curve for link, invalid formula. A value is missing at the end.\n"},
        // A link's formula is a function of its one variable: a parameter's name means nothing in it.
        {"<PARAM_LINK from='a' to='b' formula='2*gain'/><PARAM id='a'/><PARAM id='b'/>",
         "E 'a' to 'b': Cannot create curve for link, invalid formula. 'gain' at character 3 is not a name that it "
         "knows: it knows only x and pi.\n"},
    };
    for (const auto& [content, problem] : cases) {
        SModelDocument document;
        EXPECT_FALSE(document.Load(content));
        const std::string problems = document.GetProblems();
        EXPECT_EQ(problems.substr(0, problems.find('\n') + 1), problem) << content.substr(0, 60);
    }
}

TEST(ModelFactory, AMissingLinkEndFailsTheParse)
{
    SModelDocument document;
    // level is there and gain is not: the message names the missing end, and one such end fails
    // the whole load.
    EXPECT_FALSE(document.Load("<PARAM id='level' persistent='true'/><PARAM_LINK from='level' to='gain'/>"));
    EXPECT_EQ(document.GetProblems(),
              "E gain: Unknown identifier (object does not exist).\nE Fatal error: model parsing failed\n");

    SModelDocument wrongKind;
    // Here gain exists but is computed by a formula, which is the wrong type for an end of this
    // link, so the message differs from that of an unknown name.
    EXPECT_FALSE(wrongKind.Load("<FORMULA_PARAM id='gain' formula='1'/><PARAM_LINK from='gain' to='gain'/>"));
    // 57 is the length of the expected text; what follows it is not compared.
    EXPECT_EQ(wrongKind.GetProblems().substr(0, 57), "E gain: Unknown parameter identifier (wrong object type).");
}

TEST(ModelFactory, ANameThatAFormulaGetsWrongIsReportedWithTheFormulasObject)
{
    SModelDocument document;
    // The load does not stop at the first unknown name: all five come up, each with the id of the
    // formula it stands in. max(1, 2) has the right number of arguments and is not reported.
    EXPECT_FALSE(document.Load("<PARAM id='compact' persistent='true'/>"
                               "<FORMULA_PARAM id='twice' formula='2*compakt' persistent='true'/>"
                               "<FORMULA_CURVE id='shape' formula='bend(x) + lift(x, 1)' persistent='true'/>"
                               // A built-in function with another number of arguments is taken for an object.
                               "<FORMULA_PARAM id='low' formula='min(compact) + sqrt(compact, 2) + max(1, 2)' "
                               "persistent='true'/>"));
    EXPECT_EQ(document.GetProblems(),
              "E compakt, in the formula of 'twice': Unknown identifier (object does not exist).\n"
              "E bend, in the formula of 'shape': Unknown identifier (object does not exist).\n"
              "E lift, in the formula of 'shape': Unknown identifier (object does not exist).\n"
              "E min, which takes two arguments, in the formula of 'low': Unknown identifier (object does not "
              "exist).\n"
              "E sqrt, which takes one argument, in the formula of 'low': Unknown identifier (object does not "
              "exist).\n"
              "E Fatal error: model parsing failed\n");
}

TEST(ModelFactory, LinksConnectOnceTheDocumentIsRead)
{
    SModelDocument document;
    // The links come first and name parameters that are declared after them. The escaped
    // mux_function is <=, so the parameter order tells whether a <= b <= c holds.
    ASSERT_TRUE(document.Load("<PARAM_LINK from='a' to='b' formula='2*v' variable='v'/>"
                              "<PARAM_MULTI_LINK from='a;b;c' to='order' mux_function='&lt;='/>"
                              "<PARAM id='a' max='10'/><PARAM id='b' max='100'/><PARAM id='c' max='100' default='15'/>"
                              "<PARAM id='order' max='1'/>"));
    document.Param("a").SetValue(3);
    EXPECT_EQ(document.Param("b").GetValue(), 6);
    EXPECT_EQ(document.Param("order").GetValue(), 1);
    document.Param("a").SetValue(10);
    // Each neighbouring pair is compared: 10 <= 20 holds but 20 <= 15 does not. Comparing the
    // result of the first pair with c instead, 1 <= 15, would give 1.
    EXPECT_EQ(document.Param("order").GetValue(), 0);
}

TEST(ModelFactory, CurvesStringsAndProbesLinkToo)
{
    SModelDocument document;
    // Only the two switches are marked persistent; the rest is built because links and probes
    // refer to it. The links l and a wait for a modification of the parameter one, which does not
    // come in this test, so they leave seen and met alone.
    ASSERT_TRUE(document.Load(
        "<CURVE_LINK from='line' to='copy'/><CURVE_MULTI_LINK from='line;line' to='sum' mux_function='+'/>"
        "<STRING_LINK from='s' to='t'/><STRING_MULTI_LINK from='s;u' to='v' separator='-'/>"
        "<PARAM_MULTI_LINK from='one;three' to='mean' mux_function='-mean'/>"
        "<CURVE_VALUE_PARAM id='probe' curve_id='line' x_param_id='one'/>"
        "<SURFACE_VALUE_PARAM id='spot' surface_id='plane' x_param_id='three' y_param_id='one'/>"
        "<PARAM_LINK from='probe' to='seen'/><PARAM_LINK from='spot' to='met'/>"
        "<PARAM_LINK id='l' from='one' to='seen' reverse='false' trigger_condition='modify'/>"
        "<PARAM_ANIMATED_LINK id='a' from='one' to='met' refresh_time_ms='40' trigger_condition='modify'/>"
        "<PERSISTENT_PARAMS param_ids='l.reverse;a.refresh_time_ms'/>"
        "<FORMULA_CURVE id='line' formula='2*x'/><FORMULA_SURFACE id='plane' formula='x - y'/>"
        "<CURVE id='copy' x_max='10' y_max='100'/><CURVE id='sum' x_max='10' y_max='100'/>"
        "<STRING id='s' default='ab'/><STRING id='u' default='cd'/><STRING id='t'/><STRING id='v'/>"
        "<PARAM id='one' max='10' default='1'/><PARAM id='three' max='10' default='3'/>"
        "<PARAM id='mean' min='-10' max='10'/><PARAM id='seen' max='100'/><PARAM id='met' min='-10' max='10'/>"))
        << document.GetProblems();
    EXPECT_EQ(document.Find<IConstCurve>("copy")->GetValue().Evaluate(3), 6);
    EXPECT_EQ(document.Find<IConstCurve>("sum")->GetValue().Evaluate(3), 12);
    EXPECT_STREQ(document.Find<IConstString>("t")->GetValue(), "ab");
    EXPECT_STREQ(document.Find<IConstString>("v")->GetValue(), "ab-cd");
    // The minus negates the mean: -(1 + 3) / 2 = -2, and -(1 + 7) / 2 = -4 once three is 7.
    EXPECT_EQ(document.Param("mean").GetValue(), -2);
    // probe reads line at one, 2*1 = 2, and spot reads plane at (three, one), 3 - 1 = 2; a link
    // passes each on to a plain parameter.
    EXPECT_EQ(document.Param("seen").GetValue(), 2);
    EXPECT_EQ(document.Param("met").GetValue(), 2);
    document.Param("three").SetValue(7);
    EXPECT_EQ(document.Param("met").GetValue(), 6);
    EXPECT_EQ(document.Param("mean").GetValue(), -4);

    // The published switches read their object on every access; any non-zero value is true.
    IParam& reverse = document.Param("l.reverse");
    EXPECT_EQ(reverse.GetValue(), 0);
    reverse.SetValue(0.3f);
    EXPECT_EQ(reverse.GetValue(), 1);
    IParam& refresh = document.Param("a.refresh_time_ms");
    EXPECT_EQ(refresh.GetValue(), 40);
    EXPECT_STREQ(refresh.GetInfo().GetUnit(), "ms");
    refresh.SetValue(99.9f);
    // The fraction is cut off, not rounded: 99.9 would otherwise be 100.
    EXPECT_EQ(refresh.GetValue(), 99);
}

TEST(ModelFactory, RecordersAndAnimatorsRunOnTheModelsTimers)
{
    SModelDocument document;
    // waterfall records the curve history, which in turn records level, and both stand before the
    // parameter they depend on.
    ASSERT_TRUE(document.Load(
        "<CURVE_FROM_PARAM_OVER_TIME id='history' param_id='level' paused='true' name='History' persistent='true'/>"
        "<SURFACE_FROM_CURVE_OVER_TIME id='waterfall' curve_id='history' refresh_time_ms='25' exposed='true'/>"
        "<PARAM_ANIMATOR id='glide' param_id='level' enabled='false' duration_ms='-1' persistent='true'/>"
        "<PERSISTENT_OBJECTS object_ids='history.paused;glide.enabled;waterfall.refresh_time_ms'/>"
        "<PARAM id='level' max='10' default='1'/>"))
        << document.GetProblems();
    EXPECT_STREQ(document.Find<IConstCurve>("history")->GetInfo().GetName(), "History");
    ASSERT_TRUE(document.Find<IConstSurface>("waterfall"));
    IParam& paused = document.Param("history.paused");
    EXPECT_EQ(paused.GetValue(), 1);
    paused.SetValue(0);
    EXPECT_EQ(paused.GetValue(), 0);
    EXPECT_EQ(document.Param("waterfall.refresh_time_ms").GetValue(), 25);

    // A disabled animator jumps; its own parameter follows what moves the one behind it.
    EXPECT_EQ(document.Param("glide.enabled").GetValue(), 0);
    document.Param("glide").SetValue(7);
    EXPECT_EQ(document.Param("level").GetValue(), 7);
    document.Param("level").SetValue(2);
    EXPECT_EQ(document.Param("glide").GetValue(), 2);
}

TEST(ModelFactory, RecordersArePaidForByTheLongestHistoryTheyAskForBeforeTheyAreMade)
{
    // The longest duration at the shortest period: each surface holds 4096 curves of 256 samples, a quarter of all
    // the points that a skin may take.
    const auto surfaces = [](int iCount) {
        std::string content = "<FORMULA_CURVE id='c' formula='x*x' persistent='true'/>";
        for (int i = 0; i < iCount; ++i)
            content += "<SURFACE_FROM_CURVE_OVER_TIME id='s" + std::to_string(i) +
                       "' curve_id='c' duration_ms='2147483647' refresh_time_ms='1' persistent='true'/>";
        return content;
    };
    SModelDocument fitting;
    // Four surfaces of 4096 * 256 = 1048576 points fill the bound exactly, so reaching it is
    // allowed and only passing it is refused.
    EXPECT_TRUE(fitting.Load(surfaces(4))) << fitting.GetProblems();
    SModelDocument document;
    EXPECT_FALSE(document.Load(surfaces(5)));
    // Ids count from 0, so s4 is the fifth surface, the first one past the bound.
    EXPECT_EQ(document.GetProblems().substr(0, document.GetProblems().find('\n')),
              "E SURFACE_FROM_CURVE_OVER_TIME 's4': " + CSkinBudget::MakeRefusal(ESkinCost::kPoints, ""))
        << document.GetProblems();

    std::string histories;
    // The history of a parameter takes far less than that of a curve, so 65 recorders are made to
    // pass the bound, where five surfaces do.
    for (int i = 0; i < 65; ++i)
        histories += "<CURVE_FROM_PARAM_OVER_TIME id='h" + std::to_string(i) +
                     "' param_id='p' duration_ms='2147483647' refresh_time_ms='0' persistent='true'/>";
    SModelDocument many;
    EXPECT_FALSE(many.Load("<PARAM id='p'/>" + histories));
    EXPECT_NE(many.GetProblems().find("CURVE_FROM_PARAM_OVER_TIME 'h64': the skin asks for more than"),
              std::string::npos)
        << many.GetProblems();
    // The usual ones cost next to nothing.
    SModelDocument usual;
    // The cut after the first element leaves h0 alone, and a recorder with the default duration
    // and period joins it.
    EXPECT_TRUE(usual.Load("<PARAM id='p'/>" + histories.substr(0, histories.find("/>") + 2) +
                           "<CURVE_FROM_PARAM_OVER_TIME id='x' param_id='p' persistent='true'/>"))
        << usual.GetProblems();
}

TEST(ModelFactory, AFormulaFollowsANameDeclaredAfterIt)
{
    SModelDocument document;
    ASSERT_TRUE(document.Load("<FORMULA_PARAM id='twice' formula='2*gain' max='100' persistent='true'/>"
                              "<PARAM id='gain' max='10' default='3'/>"));
    const IConstParam& twice = *document.Find<IConstParam>("twice");
    EXPECT_EQ(twice.GetValue(), 6);
    // Counting starts after the load, so changes made while the formula was being connected are
    // left out.
    Vireo::Testing::CEventCounter changes(twice.GetValueChangedEventProvider());
    document.Param("gain").SetValue(4);
    EXPECT_EQ(twice.GetValue(), 8);
    EXPECT_EQ(changes.Take(), 1);
    document.Param("gain").SetValue(5);
    EXPECT_EQ(changes.Take(), 1);
}

TEST(ModelFactory, AFormulaCurveAsksForTheNamesItsOwnVariableLeavesOpen)
{
    // With t as the variable, x is a parameter: the pre-parse must ask for it, or the lazy parse skips it.
    SModelDocument document;
    // In c the name x is a parameter: 2 * 3 = 6 at first. In s only the first variable is renamed
    // and y stays the second one: 2 * 3 + 1 = 7.
    ASSERT_TRUE(document.Load("<FORMULA_CURVE id='c' formula='x*t' variable='t' persistent='true'/>"
                              "<FORMULA_SURFACE id='s' formula='k*t + y' variable='t' persistent='true'/>"
                              "<PARAM id='x' max='10' default='2'/><PARAM id='k' max='10' default='2'/>"))
        << document.GetProblems();
    EXPECT_EQ(document.Find<IConstCurve>("c")->GetValue().Evaluate(3), 6);
    EXPECT_EQ(document.Find<IConstSurface>("s")->GetValue().Evaluate(3, 1), 7);
    document.Param("x").SetValue(4);
    EXPECT_EQ(document.Find<IConstCurve>("c")->GetValue().Evaluate(3), 12);
}

TEST(ModelFactory, SwitchesArePublishedWhenAskedFor)
{
    SModelDocument document;
    // link.mode and alive can be published like link.enabled; nothing is an unknown name and gets
    // the one warning, which does not fail the load.
    ASSERT_TRUE(document.Load("<PARAM id='a' max='1' persistent='true'/><PARAM id='b' max='1' persistent='true'/>"
                              "<PARAM_LINK id='link' from='a' to='b' enabled='false'/>"
                              "<PERSISTENT_OBJECTS object_ids='link.enabled;link.mode;alive;nothing'/>"));
    EXPECT_EQ(document.GetProblems(),
              "W nothing: cannot make object persistent (already persistent or unknown object).\n");
    IParam& enabled = document.Param("link.enabled");
    EXPECT_EQ(enabled.GetValue(), 0);
    EXPECT_EQ(enabled.GetInfo().GetValueToText().ValueToText(1), "enabled");
    document.Param("a").SetValue(1);
    EXPECT_EQ(document.Param("b").GetValue(), 0);
    // Enabling the link passes the 1 of a on at once, without another change of a.
    enabled.SetValue(1);
    EXPECT_EQ(document.Param("b").GetValue(), 1);
    EXPECT_EQ(document.Find<IConstParam>("alive")->GetValue(), 1);
    // alive can be read but not written, so it is found as IConstParam and not as IParam.
    EXPECT_FALSE(document.Find<IParam>("alive"));
    // alive falls to 0 when the links are cleared, so this step has to come after the checks that
    // need them.
    document.model.ClearLinks();
    EXPECT_EQ(document.Find<IConstParam>("alive")->GetValue(), 0);
}

TEST(ModelFactory, ValueFormatsAreFlagsAWidthAndAPrecision)
{
    // A format is an optional flag, a width, and a precision after the point, which is six digits
    // if left out: 0.2 gives 0.50 and 2 gives 0.500000. Anything else is refused, letters and
    // percent signs included, and so is a width of 999; the value is then written plainly.
    const std::pair<const char*, const char*> cases[] = {
        {"0.2", "0.50"}, {"2", "0.500000"}, {"+.1", "+0.5"}, {"abc", "0.5"},
        {"", "0.5"},     {"999", "0.5"},    {"2n", "0.5"},   {".2%n", "0.5"},
    };
    for (const auto& [format, text] : cases) {
        SModelDocument document;
        document.Load(std::string("<PARAM id='a' max='1' default='0.5'/><STRING id='s'/>"
                                  "<PARAM_TO_STRING_LINK from='a' to='s' content='{value}' value_format='") +
                      format + "'/>");
        EXPECT_STREQ(document.Find<IString>("s")->GetValue(), text) << format;
        // No accepted format in the table gives a bare 0.5, so that text marks the refused ones.
        const bool refused = std::string_view(text) == "0.5";
        EXPECT_EQ(document.GetProblems().find("Invalid value format") != std::string::npos, refused) << format;
    }
}

}  // namespace
}  // namespace Vireo::SkinEngine

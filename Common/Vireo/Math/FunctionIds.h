#pragma once

#include "Vireo/Math/FunctionsLibrary.h"

// The identifiers under which the objects made from library functions are stored. They can never change.
namespace Vireo::Math::FunctionsLibrary {

/// Of TFunction<F> and TBinaryFunction<F>.
template <auto F>
extern const char* const kFunctionId;

/// Of TFunctionsOperation<F>.
template <auto F>
extern const char* const kOperationId;

// clang-format off
template <> inline constexpr const char* kFunctionId<Identity> = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";
template <> inline constexpr const char* kFunctionId<Negate> = "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}";
template <> inline constexpr const char* kFunctionId<Square> = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";
template <> inline constexpr const char* kFunctionId<SquareRoot> = "{9BA5267D-D300-4315-8C25-BDF46423F139}";
template <> inline constexpr const char* kFunctionId<Exp> = "{40211AEA-B310-4254-BE94-B7E5B99CE707}";
template <> inline constexpr const char* kFunctionId<Log> = "{7367BBAB-A156-48b9-A512-4F1912C56839}";
template <> inline constexpr const char* kFunctionId<NormExp> = "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}";
template <> inline constexpr const char* kFunctionId<NormLog> = "{94E073D9-BACD-49be-B08C-A70980F5E84E}";
template <> inline constexpr const char* kFunctionId<NormExp1> = "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}";
template <> inline constexpr const char* kFunctionId<NormLog1> = "{10DF14BD-357A-4458-905B-369AD2FD8B21}";
template <> inline constexpr const char* kFunctionId<NormExp2> = "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}";
template <> inline constexpr const char* kFunctionId<NormLog2> = "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}";
template <> inline constexpr const char* kFunctionId<NormExp3> = "{F9CA1474-22AE-400b-AFC8-D9A077738A81}";
template <> inline constexpr const char* kFunctionId<NormLog3> = "{7F4CF089-3DF2-40e4-83F3-736603B40160}";
template <> inline constexpr const char* kFunctionId<TodB> = "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}";
template <> inline constexpr const char* kFunctionId<FromdB> = "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}";
template <> inline constexpr const char* kFunctionId<Not> = "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}";
template <> inline constexpr const char* kFunctionId<Cos> = "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}";
template <> inline constexpr const char* kFunctionId<Sin> = "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}";
template <> inline constexpr const char* kFunctionId<Tan> = "{4E0F4888-B561-4e5a-9563-315B667D1E18}";
template <> inline constexpr const char* kFunctionId<Cosh> = "{83C7C189-D7BB-4b92-899F-892D82545E44}";
template <> inline constexpr const char* kFunctionId<Sinh> = "{07429AE8-D018-4df8-B2F3-C9534773818F}";
template <> inline constexpr const char* kFunctionId<Tanh> = "{37350F24-0D6A-43ac-BAF2-EC78838DA237}";
template <> inline constexpr const char* kFunctionId<Floor> = "{D40F8690-718C-4618-8C0F-0557C0DE4093}";
template <> inline constexpr const char* kFunctionId<Ceil> = "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}";
template <> inline constexpr const char* kFunctionId<Round> = "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}";
template <> inline constexpr const char* kFunctionId<Abs> = "{7D162F87-5903-4052-9DE6-1A40211A5812}";

template <> inline constexpr const char* kFunctionId<Average> = "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}";
template <> inline constexpr const char* kFunctionId<Max> = "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}";
template <> inline constexpr const char* kFunctionId<Min> = "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}";
template <> inline constexpr const char* kFunctionId<Sum> = "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}";
template <> inline constexpr const char* kFunctionId<Difference> = "{B32E9916-D75D-4a9f-B240-C07B49A87E16}";
template <> inline constexpr const char* kFunctionId<Product> = "{6CD1764A-CCA1-4872-B522-E5D286388A08}";
template <> inline constexpr const char* kFunctionId<Power> = "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}";
template <> inline constexpr const char* kFunctionId<Division> = "{B5669294-5F80-4c67-B405-5D4B61363532}";
template <> inline constexpr const char* kFunctionId<Module> = "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}";
template <> inline constexpr const char* kFunctionId<Distance> = "{9704DD1D-629D-45ea-AB62-D54657D47EC9}";
template <> inline constexpr const char* kFunctionId<Equality> = "{63B8D979-D152-438a-87B6-B48231AA2B6E}";
template <> inline constexpr const char* kFunctionId<NotEqual> = "{BA4B3571-18B4-41af-90BE-C43889CFB186}";
template <> inline constexpr const char* kFunctionId<LowerThan> = "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}";
template <> inline constexpr const char* kFunctionId<LowerThanEqual> = "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}";
template <> inline constexpr const char* kFunctionId<GreaterThan> = "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}";
template <> inline constexpr const char* kFunctionId<GreaterThanEqual> = "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}";
template <> inline constexpr const char* kFunctionId<And> = "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}";
template <> inline constexpr const char* kFunctionId<Or> = "{31547569-62DE-4f2d-817B-E272ACD7E188}";
template <> inline constexpr const char* kFunctionId<X> = "{665E9CCB-3130-40d1-A010-CF45501EF826}";
template <> inline constexpr const char* kFunctionId<Y> = "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}";

template <> inline constexpr const char* kOperationId<Difference> = "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}";
template <> inline constexpr const char* kOperationId<Division> = "{41B8F3B2-540C-4c85-B874-FFA435C71129}";
template <> inline constexpr const char* kOperationId<Sum> = "{B8280134-87FF-44ae-809E-1B645160B214}";
template <> inline constexpr const char* kOperationId<Product> = "{3D5E106B-C306-476c-8817-24E755168A5C}";
// clang-format on

}  // namespace Vireo::Math::FunctionsLibrary
